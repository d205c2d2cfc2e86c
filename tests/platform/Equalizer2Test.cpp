/*
 * Tests for the Equalizer2 panel of twelve band sliders with labels. They check that the labels
 * keep their full width on a narrow panel however it is shown, that program-set bands are clamped
 * to ±12 and reported through the event loop, and how slider positions map to gains as
 * SetInitValue changes the slider resolution.
 */
#include "platform/controls/Equalizer2.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>

#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// On a panel too narrow for twelve labels, each still shows its whole text,
// whichever way the panel comes to show: alone, along with its window, or
// hidden at first and shown later (as the main window's).
TEST(Equalizer2Test, LabelsKeepTheirWholeTextHoweverThePanelShows)
{
    const std::vector<std::pair<const char*, std::function<void(QWidget&, Equalizer2&)>>> ways = {
        {"alone", [](QWidget&, Equalizer2& panel) { panel.show(); }},
        {"with its window", [](QWidget& window, Equalizer2&) { window.show(); }},
        {"hidden, then shown",
         [](QWidget& window, Equalizer2& panel) {
             panel.hide();
             window.show();
             QApplication::processEvents();
             panel.show();
         }},
    };
    for (const auto& [way, show] : ways) {
        QWidget window;
        window.resize(200, 120);
        // Only the alone case has no parent window.
        auto* panel = new Equalizer2(way == std::string_view("alone") ? nullptr : &window);
        // Owns the panel only when it has no parent; otherwise the window deletes it.
        std::unique_ptr<Equalizer2> alone(panel->parent() ? nullptr : panel);
        // A panel 100 pixels wide is too narrow to give twelve labels room side by side.
        panel->setGeometry(0, 0, 100, 104);
        show(window, *panel);
        QApplication::processEvents();
        for (const QLabel* label : panel->findChildren<QLabel*>())
            EXPECT_GE(label->width(), label->sizeHint().width()) << way << " " << label->text().toStdString();
    }
}

TEST(Equalizer2Test, ProgramSetBandsAreClampedAndRaiseOneQueuedChangeEach)
{
    Equalizer2 panel;
    QSignalSpy spy(&panel, &Equalizer2::BandChange);
    QSignalSpy whole(&panel, &Equalizer2::BandsChange);
    // Band 1 is set twice before delivery, and only the last value, 4, is reported.
    panel.SetBand1(3.5f);
    panel.SetBand(1, 4.0f);
    panel.SetBand12(99.0f);
    panel.SetBand(5, -99.0f);
    panel.SetBand(13, 5.0f);  // no such band
    EXPECT_EQ(spy.count(), 0) << "raised through the event loop, not from the setter";
    QCoreApplication::processEvents();
    // Three bands changed, and they are reported in band order (1, 5, 12), not in the order they
    // were set.
    ASSERT_EQ(spy.count(), 3);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 1);
    EXPECT_EQ(spy.at(1).at(0).toInt(), 5);
    EXPECT_EQ(spy.at(2).at(0).toInt(), 12);
    EXPECT_EQ(whole.count(), 1) << "one hand-over of all bands per delivery";
    EXPECT_FLOAT_EQ(panel.Band1(), 4.0f);
    EXPECT_FLOAT_EQ(panel.Band12(), 12.0f);
    EXPECT_FLOAT_EQ(panel.Band5(), -12.0f);
    // A band number beyond 12 is ignored and reads as 0.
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
    // With a range of ±30 steps for ±12 dB, a slider at 15 gives 15 / 30 × 12 = 6 dB.
    EXPECT_FLOAT_EQ(panel.Band7(), 6.0f);

    // A finer resolution keeps the value and shows it on the new scale.
    panel.SetInitValue(120);
    EXPECT_FLOAT_EQ(panel.Band7(), 6.0f);
    // At a resolution of 120, 6 dB sits at 6 / 12 × 120 = 60.
    EXPECT_EQ(panel.Slider(7)->value(), 60);
    panel.SetBand3(-0.4f);
    // -0.4 dB becomes -0.4 / 12 × 120 = -4 steps.
    EXPECT_EQ(panel.Slider(3)->value(), -4);
}

}
