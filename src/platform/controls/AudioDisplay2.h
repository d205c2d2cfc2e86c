#pragma once
// The level and spectrum display: DisplayType 0 Level Bars, 1 Analog (two
// needle meters), 2 FFT Fire, 3 FFT Glass, 4 FFT Kryptonite. DrawSamples
// takes the frames now sounding and redraws; an empty block clears.
// BorderStyle: 0 none, 1 single line, 2 lowered, 3 raised.
// GotFocus is raised when the display gains the keyboard focus (a click), not
// when the focus merely returns to it (a pop-up closing, the window activated).

#include "platform/audio/AudioBlock.h"
#include "platform/controls/FftBarAnalyzer.h"

#include <QColor>
#include <QFrame>
#include <QPixmap>

#include <array>
#include <vector>

class AudioDisplay2 : public QFrame {
    Q_OBJECT
public:
    explicit AudioDisplay2(QWidget* parent = nullptr);

    int DisplayType() const { return displayType_; }
    void SetDisplayType(int type);  // clamped to 0..4
    int FFTSize() const { return analyzer_.size(); }
    void SetFFTSize(int frames);  // clamped to 64..16384
    QColor BackColor() const { return backColor_; }
    void SetBackColor(const QColor& color);
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int style);
    QColor LevelsColor() const { return levelsColor_; }
    void SetLevelsColor(const QColor& color);

    void DrawSamples(const AudioBlock& block);

    // What the last DrawSamples found, for the looks and for tests.
    const FftBarAnalyzer& Spectrum() const { return analyzer_; }
    // Peak levels of the first two channels, 0..100 (dBFS + 100).
    std::array<int, 2> Levels() const { return levels_; }

    QSize sizeHint() const override { return {150, 50}; }

signals:
    void GotFocus();

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void paintLevelBars(class QPainter& painter, const QRect& area);
    void paintAnalog(QPainter& painter, const QRect& area);
    // dirty: the part to repaint; bars outside it are skipped.
    void paintSpectrum(QPainter& painter, const QRect& area, const QRect& dirty);

    struct BarPixels {
        int left = -1;
        int width = 0;
        int height = 0;
        int peakY = 0;
    };
    BarPixels barPixels(int i, const QRect& area) const;
    const QPixmap& barFill(int width, int height);
    void updateChangedBars();

    int displayType_ = 2;
    int borderStyle_ = 0;
    QColor backColor_ = Qt::black;
    QColor levelsColor_ = QColor(0, 200, 0);
    FftBarAnalyzer analyzer_;
    std::array<int, 2> levels_{};
    // What is shown: it falls back slowly, so that the looks do not flicker.
    std::vector<float> shownBars_ = std::vector<float>(FftBarAnalyzer::BarCount, 0.0f);
    std::vector<float> peakBars_ = std::vector<float>(FftBarAnalyzer::BarCount, 0.0f);
    std::array<float, 2> shownLevels_{};
    // Where each bar was last painted, to repaint only the ones that move.
    std::array<BarPixels, FftBarAnalyzer::BarCount> paintedBars_{};
    QPixmap barFill_;
    int barFillType_ = -1;
};
