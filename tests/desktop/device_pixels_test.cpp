// Converting between the X server's device pixels and Qt's logical ones, on
// one monitor and on two of different scale.

#include "desktop/DevicePixels.h"

#include <gtest/gtest.h>

#include <QMargins>
#include <QPoint>
#include <QRect>

namespace {

using DevicePixels::ToDevice;
using DevicePixels::ToLogical;
using DevicePixels::TScreen;

// A plain monitor on the left, one at 200 % on its right: 1280 device
// pixels each, so the second is 640 logical pixels wide.
const QList<TScreen> TwoMonitors = {{QRect(0, 0, 1280, 1024), 1}, {QRect(1280, 0, 640, 512), 2}};

TEST(DevicePixelsTest, ALogicalPointComesBackUnchangedAtEveryScale) {
    for (const qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0}) {
        const QList<TScreen> screens = {{QRect(QPoint(0, 0), QSize(2560, 1600) / ratio), ratio}};
        for (int x = 0; x < 2560 / ratio; ++x) {
            const QPoint logical(x, x / 2);
            ASSERT_EQ(ToLogical(ToDevice(logical, screens), screens), logical)
                << "ratio " << ratio << ", x " << x;
        }
    }
}

struct TPointCase {
    const char* Name;
    QList<TScreen> Screens;
    QPoint Logical;
    QPoint Device;
};

class DevicePixelsPoints : public testing::TestWithParam<TPointCase> {};

TEST_P(DevicePixelsPoints, ConvertAsQtConvertsItsWindows) {
    const TPointCase& c = GetParam();
    EXPECT_EQ(ToDevice(c.Logical, c.Screens), c.Device);
    EXPECT_EQ(ToLogical(c.Device, c.Screens), c.Logical);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, DevicePixelsPoints,
    testing::Values(
        TPointCase{"Unscaled", {{QRect(0, 0, 1280, 1024), 1}}, {640, 512}, {640, 512}},
        TPointCase{"Double", {{QRect(0, 0, 640, 512), 2}}, {320, 256}, {640, 512}},
        // 409.5 logical pixels is not a pixel: the home of a 1024x819
        // monitor at 125 % lands on 511.25, rounded to 511.
        TPointCase{"FiveQuarters", {{QRect(0, 0, 1024, 819), 1.25}}, {512, 409}, {640, 511}},
        TPointCase{"ThreeHalves", {{QRect(0, 0, 853, 683), 1.5}}, {426, 341}, {639, 512}},
        // Scaled about the monitor's own corner, not the desktop's.
        TPointCase{"SecondMonitorScaled", TwoMonitors, {1600, 256}, {1920, 512}},
        TPointCase{"FirstMonitorBesideAScaledOne", TwoMonitors, {640, 512}, {640, 512}},
        TPointCase{"NoScreens", {}, {7, 9}, {7, 9}}),
    [](const testing::TestParamInfo<TPointCase>& info) { return std::string(info.param.Name); });

TEST(DevicePixelsTest, APointOnNoMonitorGoesByTheFirst) {
    const QList<TScreen> screens = {{QRect(100, 0, 640, 512), 2}};
    EXPECT_EQ(ToDevice(QPoint(0, 10), screens), QPoint(-100, 20));
    EXPECT_EQ(ToLogical(QPoint(-100, 20), screens), QPoint(0, 10));
}

TEST(DevicePixelsTest, AFrameIsConvertedOnTheMonitorOfItsCorner) {
    // A frame at 200 % whose device corner and size are odd: halves round up.
    EXPECT_EQ(ToLogical(QRect(1921, 513, 625, 391), TwoMonitors), QRect(1601, 257, 313, 196));
    EXPECT_EQ(ToLogical(QRect(641, 513, 625, 391), TwoMonitors), QRect(641, 513, 625, 391));
}

TEST(DevicePixelsTest, FrameWidthsScaleWithTheirMonitor) {
    // openbox draws 1-pixel borders and a 20-pixel title bar whatever the scale.
    const QMargins openbox(1, 20, 1, 1);
    EXPECT_EQ(ToLogical(openbox, QPoint(1921, 513), TwoMonitors), QMargins(1, 10, 1, 1));
    EXPECT_EQ(ToLogical(openbox, QPoint(641, 513), TwoMonitors), openbox);
}

} // namespace
