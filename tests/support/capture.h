// tests/support/capture.h -- what a piece of code writes to the console.
//
// captureOutput(body) runs body() with standard output and standard error
// sent to temporary files and returns what each received, byte for byte
// (carriage returns and all), so console texts can be compared exactly.
#pragma once
#include <functional>
#include <string>

struct Output { std::string out, err; };

Output captureOutput(const std::function<void()>& body);
