// The table of settings: every row complete, bound to two keys of its own,
// and each minimum/maximum pair bounding the other, so that the file, the
// command line, the keys, the panel, the help and the status line that read
// it cannot leave a setting out.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/keys.h"
#include "state/settings.h"

TEST(SettingTable, EveryRowIsCompleteAndHasTwoKeysOfItsOwn)
{
    std::set<std::string> fileKeys, options, labels;
    std::set<int> keys;
    for (int r = 0; r < SETTING_COUNT; r++) {
        const SettingRow& row = kSettingRows[r];
        SCOPED_TRACE(row.fileKey);
        EXPECT_NE(row.value == nullptr, row.whole == nullptr);
        EXPECT_EQ(row.whole != nullptr, row.kind == SETTING_WHOLE);
        EXPECT_TRUE(fileKeys.insert(row.fileKey).second);
        EXPECT_TRUE(options.insert(row.option).second);
        EXPECT_TRUE(labels.insert(row.label).second);
        EXPECT_EQ(std::string(row.option, 2), "--");
        EXPECT_LT(row.lowest, row.highest);
        EXPECT_GT(row.step, 0.0f);
        for (int direction : {-1, +1}) {
            int key = settingKey(r, direction);
            EXPECT_NE(key, 0) << direction;
            EXPECT_TRUE(keys.insert(key).second) << direction;
        }
        if (row.usageAfter != kNoRow) {
            EXPECT_EQ(kSettingRows[row.usageAfter].usageAfter, kNoRow);
        }
    }
}

TEST(SettingTable, PairsBoundEachOtherAndShareTheirRange)
{
    for (int r = 0; r < SETTING_COUNT; r++) {
        const SettingRow& row = kSettingRows[r];
        SCOPED_TRACE(row.fileKey);
        bool paired = row.kind == SETTING_MIN || row.kind == SETTING_MAX;
        EXPECT_EQ(paired, row.pair != kNoRow);
        // The status line names a pair once, "mtnH=6-26": the maximum right
        // after its minimum.
        EXPECT_EQ(row.consoleName == nullptr, row.kind == SETTING_MAX);
        if (!paired) continue;
        const SettingRow& other = kSettingRows[row.pair];
        EXPECT_EQ(other.pair, r);
        EXPECT_EQ(other.kind, row.kind == SETTING_MIN ? SETTING_MAX : SETTING_MIN);
        EXPECT_EQ(other.lowest, row.lowest);
        EXPECT_EQ(other.highest, row.highest);
        if (row.kind == SETTING_MIN) {
            EXPECT_EQ(row.pair, r + 1);
        }
    }
}
