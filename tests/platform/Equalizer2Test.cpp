#include "platform/controls/Equalizer2.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QSlider>

#include <gtest/gtest.h>

namespace {

TEST(Equalizer2Test, ProgramSetBandsAreClampedAndRaiseOneQueuedChangeEach)
{
    Equalizer2 panel;
    QSignalSpy spy(&panel, &Equalizer2::BandChange);
    QSignalSpy whole(&panel, &Equalizer2::BandsChange);
    panel.SetBand1(3.5f);
    panel.SetBand(1, 4.0f);
    panel.SetBand12(99.0f);
    panel.SetBand(5, -99.0f);
    panel.SetBand(13, 5.0f);  // no such band
    EXPECT_EQ(spy.count(), 0) << "raised through the event loop, not from the setter";
    QCoreApplication::processEvents();
    ASSERT_EQ(spy.count(), 3);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 1);
    EXPECT_EQ(spy.at(1).at(0).toInt(), 5);
    EXPECT_EQ(spy.at(2).at(0).toInt(), 12);
    EXPECT_EQ(whole.count(), 1) << "one hand-over of all bands per delivery";
    EXPECT_FLOAT_EQ(panel.Band1(), 4.0f);
    EXPECT_FLOAT_EQ(panel.Band12(), 12.0f);
    EXPECT_FLOAT_EQ(panel.Band5(), -12.0f);
    EXPECT_FLOAT_EQ(panel.Band(13), 0.0f);
}

TEST(Equalizer2Test, MovingASliderChangesItsBandInStepsOfInitValue)
{
    Equalizer2 panel;
    panel.SetInitValue(30);
    QCoreApplication::processEvents();
    QSignalSpy spy(&panel, &Equalizer2::BandChange);
    panel.Slider(7)->setValue(15);  // half way up
    QCoreApplication::processEvents();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 7);
    EXPECT_FLOAT_EQ(panel.Band7(), 6.0f);

    // A finer resolution keeps the value and shows it on the new scale.
    panel.SetInitValue(120);
    EXPECT_FLOAT_EQ(panel.Band7(), 6.0f);
    EXPECT_EQ(panel.Slider(7)->value(), 60);
    panel.SetBand3(-0.4f);
    EXPECT_EQ(panel.Slider(3)->value(), -4);
}

}
