// The window icon's sizes: the small ones drawn for their size, all of
// them built in and decoded to the size they name.
#include <gtest/gtest.h>

#include <vector>

#include "app/icon.h"

namespace {

TEST(WindowIcon, EverySizeDecodesToItsPixelsAndOthersAreRefused)
{
    for (int n : {16, 24, 32, 48, 64}) {
        std::vector<unsigned char> rgba;
        ASSERT_TRUE(iconPixels(n, &rgba)) << n;
        EXPECT_EQ(rgba.size(), (size_t)n * n * 4) << n;
        // The cactus shows at every size: some pixels are bright green.
        int green = 0;
        for (size_t i = 0; i < rgba.size(); i += 4)
            if (rgba[i + 1] > 150 && rgba[i] < 120 && rgba[i + 2] < 120) green++;
        EXPECT_GE(green, n / 2) << n;
    }
    std::vector<unsigned char> rgba;
    for (int n : {0, 20, 128, -16}) EXPECT_FALSE(iconPixels(n, &rgba)) << n;
}

}  // namespace
