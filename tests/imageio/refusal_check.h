#pragma once
// The general reader's refusal of one file: its message exactly (the pattern's %s stands for
// the path), and the earlier picture and description left as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imageio/general_image.h"
#include "support/test_support.h"

namespace kav::imageio::test_support {

inline void ExpectRefusal(const std::string& path, const std::vector<std::uint8_t>& bytes,
                          std::string says) {
    test::WriteFileBytes(path, bytes);
    sImage image = test::MakeNoiseImage(3, 2);
    const sImage before = image;
    sFichier info;
    info.Name = "avant";
    const Status status = ReadPicture(path, image, &info);
    says.replace(says.find("%s"), 2, path);
    EXPECT_FALSE(status.Ok()) << path;
    EXPECT_EQ(status.Message(), says) << path;
    EXPECT_EQ(image.Pixels, before.Pixels) << path;
    EXPECT_EQ(image.Width, 3) << path;
    EXPECT_EQ(info.Name, "avant") << path;
}

}  // namespace kav::imageio::test_support
