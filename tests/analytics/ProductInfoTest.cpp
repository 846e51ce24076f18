#include "analytics/ProductInfo.h"

#include <gtest/gtest.h>

#include "analytics/DesktopDeviceInfo.h"

namespace {

using QModules::Analytics::DesktopDeviceInfo;
using QModules::Analytics::ProductInfo;

// The test program is built by this project, which names itself through
// QGame::analytics's usage requirements; the application's own choice wins.
TEST(ProductInfoTest, TheBuildingProjectIsTheDefaultAndTheApplicationsChoiceComesFirst) {
    const ProductInfo built = ProductInfo::Current();
    EXPECT_EQ(built.name, "QGame");
    EXPECT_FALSE(built.version.empty());

    ProductInfo::Use({"Other Game", "2.3.4"});
    const DesktopDeviceInfo device;
    EXPECT_EQ(device.productName(), "Other Game");
    EXPECT_EQ(device.version(), "2.3.4");
    ProductInfo::Use(built);
}

}  // namespace
