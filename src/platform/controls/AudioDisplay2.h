#pragma once
// The level and spectrum display: DisplayType 0 Level Bars, 1 Analog (two
// needle meters), 2 FFT Fire, 3 FFT Glass, 4 FFT Kryptonite. DrawSamples
// takes the frames now sounding and redraws; an empty block clears.
// BorderStyle: 0 none, 1 single line, 2 lowered, 3 raised.
// Every look shows the left and the right channel each in a pane of its
// own (a mono block in both), fitted into the part of the display left in
// view: side by side for the meters and the spectra, one row above the
// other for the level bars.
// GotFocus is raised when the display gains the keyboard focus (a click), not
// when the focus merely returns to it (a pop-up closing, the window activated).

#include "platform/audio/AudioBlock.h"
#include "platform/controls/FftBarAnalyzer.h"

#include <QColor>
#include <QFrame>
#include <QPixmap>
#include <QRegion>

#include <array>
#include <vector>

class AudioDisplay2 : public QFrame {
    Q_OBJECT
public:
    static constexpr int Channels = 2;

    explicit AudioDisplay2(QWidget* parent = nullptr);

    int DisplayType() const { return displayType_; }
    void SetDisplayType(int type);  // clamped to 0..4
    int FFTSize() const { return analyzers_[0].size(); }
    void SetFFTSize(int frames);  // clamped to 64..16384
    QColor BackColor() const { return backColor_; }
    void SetBackColor(const QColor& color);
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int style);
    QColor LevelsColor() const { return levelsColor_; }
    void SetLevelsColor(const QColor& color);

    // The part of the display that its owner leaves in view, in the
    // display's pixels: a frame that lies over it leaves openings. An empty
    // region (the default) is the whole display.
    void SetVisibleArea(const QRegion& area);
    // Where the look of each channel is drawn, the left channel's first.
    std::array<QRect, Channels> ChannelPanes() const;

    void DrawSamples(const AudioBlock& block);

    // What the last DrawSamples found, for the looks and for tests
    // (channel 0 left, 1 right).
    const FftBarAnalyzer& Spectrum(int channel = 0) const { return analyzers_[channel == 1 ? 1 : 0]; }
    // Peak levels of the first two channels, 0..100 (dBFS + 100).
    std::array<int, Channels> Levels() const { return levels_; }

    QSize sizeHint() const override { return {150, 50}; }

signals:
    void GotFocus();

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void paintLevelBars(class QPainter& painter);
    void paintAnalog(QPainter& painter);
    // dirty: the part to repaint; bars outside it are skipped.
    void paintSpectrum(QPainter& painter, const QRect& dirty);

    struct BarPixels {
        int left = -1;
        int width = 0;
        int height = 0;
        int peakY = 0;
    };
    BarPixels barPixels(int channel, int i, const QRect& pane) const;
    const QPixmap& barFill(int width, int height);
    void updateChangedBars();

    int displayType_ = 2;
    int borderStyle_ = 0;
    QColor backColor_ = Qt::black;
    QColor levelsColor_ = QColor(0, 200, 0);
    QRegion visibleArea_;
    std::array<FftBarAnalyzer, Channels> analyzers_;
    std::array<int, Channels> levels_{};
    // What is shown: it falls back slowly, so that the looks do not flicker.
    using Bars = std::array<float, FftBarAnalyzer::BarCount>;
    std::array<Bars, Channels> shownBars_{};
    std::array<Bars, Channels> peakBars_{};
    std::array<float, Channels> shownLevels_{};
    // Where each bar was last painted, to repaint only the ones that move.
    std::array<std::array<BarPixels, FftBarAnalyzer::BarCount>, Channels> paintedBars_{};
    QPixmap barFill_;
    int barFillType_ = -1;
};
