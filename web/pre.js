// web/pre.js -- the page's side of the start, run before main: the query
// string as the command line, HOME kept in the browser's storage, the
// canvas sized to its place, the line style, the keyboard layout's names,
// and the hold.
var Module = typeof Module !== 'undefined' ? Module : {};
(function() {
  var params = new URLSearchParams(window.location.search);
  var args = [];
  var hold = 0;
  var lines = '';
  params.forEach(function(value, name) {
    // Page parameters of the page itself: the rest is the command line.
    if (name === 'hold') { hold = parseInt(value, 10) || 0; return; }
    if (name === 'lines') { lines = value; return; }
    if (name === '') return;
    args.push(value === '' ? '--' + name : '--' + name + '=' + value);
  });
  Module.arguments = args;

  // The line style (MIRAZHUL_LINES): ?lines=aliased or ?lines=smooth forces
  // one; otherwise aliased where the browser's WebGL is a software renderer
  // (SwiftShader, by its unmasked renderer string), which cannot afford
  // smoothing, and the smoothed style elsewhere. WebGL has no line smoothing
  // of its own: there the smoothed lines are drawn as quads.
  function rendererName() {
    var gl = document.createElement('canvas').getContext('webgl2');
    if (!gl) return '';
    var info = gl.getExtension('WEBGL_debug_renderer_info');
    return String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
  }
  if (lines !== 'aliased' && lines !== 'smooth') {
    if (lines) console.log('mirazhul: lines=' + lines + ' names no line style (aliased, smooth)');
    lines = /swiftshader/i.test(rendererName()) ? 'aliased' : 'smooth';
  }
  window.mirazhulLines = lines;
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function() { ENV.MIRAZHUL_LINES = lines; });

  // Frames the page runs before it holds the picture (?hold=N): a test's
  // fixed frame, each of the frames before it a step of 1/60 s however long
  // it took, so that a link held there shows the same picture every time;
  // window.mirazhulFrames counts the frames run.
  Module.mirazhulHold = hold;
  window.mirazhulFrames = 0;
  Module.postMainLoop = function() {
    window.mirazhulFrames++;
    if (hold > 0 && window.mirazhulFrames >= hold) {
      Browser.mainLoop.pause();
      window.mirazhulHeld = true;
    }
  };

  // The canvas at its place's size in device pixels, following both.
  function fitCanvas() {
    var canvas = Module.canvas;
    if (!canvas) return;
    var ratio = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round(canvas.clientWidth * ratio));
    var h = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
  }
  window.addEventListener('resize', fitCanvas);
  Module.preRun.push(fitCanvas);

  // HOME lives in IndexedDB: read back before main starts, written after
  // each save and when the page is hidden.
  var syncing = false, again = false;
  Module.mirazhulKeepFiles = function() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function(err) {
      syncing = false;
      if (err) console.warn('mirazhul: the settings could not be stored: ' + err);
      if (again) { again = false; Module.mirazhulKeepFiles(); }
    });
  };
  document.addEventListener('visibilitychange', function() {
    if (document.visibilityState === 'hidden') Module.mirazhulKeepFiles();
  });
  Module.preRun.push(function() {
    var home = ENV.HOME || '/home/web_user';
    FS.mkdirTree(home);
    FS.mount(IDBFS, {}, home);
    addRunDependency('mirazhul-home');
    FS.syncfs(true, function(err) {
      if (err) console.warn('mirazhul: the stored settings could not be read: ' + err);

      removeRunDependency('mirazhul-home');
    });
  });

  // The names the user's keyboard layout gives the keys, where offered; the
  // start does not wait for them (a page without focus may not get them
  // until it has it), and the help asks again each time it opens.
  if (navigator.keyboard && navigator.keyboard.getLayoutMap) {
    navigator.keyboard.getLayoutMap().then(function(map) {
      Module.mirazhulLayout = map;
    }).catch(function() {});
  }
})();
