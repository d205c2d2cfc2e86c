#include "platform/controls/AudioDisplay2.h"

#include "platform/devices/SampleMath.h"

#include <QFocusEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {
constexpr float BarFall = 0.08f;   // per drawing, of the full height
constexpr float PeakFall = 0.015f;
constexpr int LevelSegments = 20;
}

AudioDisplay2::AudioDisplay2(QWidget* parent)
    : QFrame(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(sizeHint());
}

void AudioDisplay2::SetDisplayType(int type)
{
    displayType_ = std::clamp(type, 0, 4);
    update();
}

void AudioDisplay2::SetFFTSize(int frames)
{
    analyzer_.setSize(frames);
}

void AudioDisplay2::SetBackColor(const QColor& color)
{
    backColor_ = color;
    update();
}

void AudioDisplay2::SetBorderStyle(int style)
{
    borderStyle_ = std::clamp(style, 0, 3);
    switch (borderStyle_) {
    case 0: setFrameStyle(QFrame::NoFrame); break;
    case 1: setFrameStyle(QFrame::Box | QFrame::Plain); break;
    case 2: setFrameStyle(QFrame::Panel | QFrame::Sunken); break;
    case 3: setFrameStyle(QFrame::Panel | QFrame::Raised); break;
    }
    update();
}

void AudioDisplay2::SetLevelsColor(const QColor& color)
{
    levelsColor_ = color;
    update();
}

void AudioDisplay2::DrawSamples(const AudioBlock& block)
{
    if (block.empty()) {
        analyzer_.clear();
        levels_ = {};
        std::fill(shownBars_.begin(), shownBars_.end(), 0.0f);
        std::fill(peakBars_.begin(), peakBars_.end(), 0.0f);
        shownLevels_ = {};
        update();
        return;
    }
    if (displayType_ >= 2) {
        analyzer_.analyse(block);
        const std::vector<float>& bars = analyzer_.bars();
        for (size_t i = 0; i < bars.size(); ++i) {
            shownBars_[i] = std::max(bars[i], shownBars_[i] - BarFall);
            peakBars_[i] = std::max(shownBars_[i], peakBars_[i] - PeakFall);
        }
    }
    const std::array<float, 2> levelsBefore = shownLevels_;
    std::array<int, 2> peak{};
    const int channels = block.channels;
    for (int64_t f = 0; f < block.frames(); ++f)
        for (int c = 0; c < 2; ++c) {
            const int v = block.samples[static_cast<size_t>(f * channels + std::min(c, channels - 1))];
            peak[c] = std::max(peak[c], std::abs(v));
        }
    for (int c = 0; c < 2; ++c) {
        levels_[c] = PeakToLevel(peak[c]);
        shownLevels_[c] = std::max(levels_[c] / 100.0f, shownLevels_[c] - BarFall);
    }
    if (displayType_ >= 2)
        updateChangedBars();
    else if (shownLevels_ != levelsBefore)
        update();
}

// A bar's place across the display, and how high it and its peak mark stand.
AudioDisplay2::BarPixels AudioDisplay2::barPixels(int i, const QRect& area) const
{
    const double width = static_cast<double>(area.width()) / FftBarAnalyzer::BarCount;
    BarPixels bar;
    bar.left = area.left() + static_cast<int>(i * width);
    bar.width = std::max(1, static_cast<int>(width) - 1);
    bar.height = static_cast<int>(std::lround(shownBars_[static_cast<size_t>(i)] * area.height()));
    bar.peakY = std::max(area.top(), area.bottom() - static_cast<int>(std::lround(peakBars_[static_cast<size_t>(i)] * area.height())));
    return bar;
}

// Repaints only the columns whose bar or peak mark moved by a pixel: most of
// a spectrum stands still from one drawing to the next.
void AudioDisplay2::updateChangedBars()
{
    const QRect area = contentsRect();
    QRegion changed;
    for (int i = 0; i < FftBarAnalyzer::BarCount; ++i) {
        const BarPixels now = barPixels(i, area);
        BarPixels& painted = paintedBars_[static_cast<size_t>(i)];
        if (now.left == painted.left && now.width == painted.width && now.height == painted.height
            && now.peakY == painted.peakY)
            continue;
        changed += QRect(now.left, area.top(), now.width, area.height());
        if (painted.left != now.left || painted.width != now.width)
            changed += QRect(painted.left, area.top(), painted.width, area.height());
        painted = now;
    }
    if (!changed.isEmpty())
        update(changed);
}

void AudioDisplay2::focusInEvent(QFocusEvent* event)
{
    QFrame::focusInEvent(event);
    // The focus coming back when a pop-up closes, or with the window's
    // activation, is no new gain: an owner that pops a menu on GotFocus
    // would otherwise pop it again at once, without end.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    emit GotFocus();
}

void AudioDisplay2::paintEvent(QPaintEvent* event)
{
    const QRect area = contentsRect();
    {
        QPainter painter(this);
        painter.fillRect(area, backColor_);
        painter.setRenderHint(QPainter::Antialiasing, displayType_ == 1);
        switch (displayType_) {
        case 0: paintLevelBars(painter, area); break;
        case 1: paintAnalog(painter, area); break;
        default: paintSpectrum(painter, area, event->rect()); break;
        }
    }
    // The border is drawn only where the repaint reaches it: the bars' own
    // repaints lie inside.
    if (!event->region().subtracted(area).isEmpty())
        QFrame::paintEvent(event);
}

// Two segmented horizontal bars, left above right, lit in the levels colour
// and brighter at the loud end.
void AudioDisplay2::paintLevelBars(QPainter& painter, const QRect& area)
{
    const int rowHeight = std::max(2, area.height() / 2 - 6);
    const double segment = static_cast<double>(area.width() - 8) / LevelSegments;
    for (int c = 0; c < 2; ++c) {
        const int top = area.top() + 4 + c * (area.height() / 2);
        const int lit = static_cast<int>(std::lround(shownLevels_[c] * LevelSegments));
        for (int s = 0; s < LevelSegments; ++s) {
            QColor color = s < lit ? levelsColor_ : levelsColor_.darker(400);
            if (s < lit && s >= LevelSegments * 4 / 5)
                color = color.lighter(150);
            const int left = area.left() + 4 + static_cast<int>(s * segment);
            painter.fillRect(QRect(left, top, std::max(1, static_cast<int>(segment) - 1), rowHeight), color);
        }
    }
}

// Two needle meters side by side; the needle swings over a quarter circle
// from silence (left) to full scale (right).
void AudioDisplay2::paintAnalog(QPainter& painter, const QRect& area)
{
    const int half = area.width() / 2;
    for (int c = 0; c < 2; ++c) {
        const QRect meter(area.left() + c * half + 2, area.top() + 2, half - 4, area.height() - 4);
        const QPointF pivot(meter.center().x(), meter.bottom());
        const double radius = std::min(meter.width() / 2.0, static_cast<double>(meter.height())) - 2;
        painter.setPen(QPen(QColor(200, 200, 200), 1));
        painter.drawArc(QRectF(pivot.x() - radius, pivot.y() - radius, 2 * radius, 2 * radius), 45 * 16, 90 * 16);
        painter.setPen(QPen(QColor(220, 60, 60), 2));
        painter.drawArc(QRectF(pivot.x() - radius, pivot.y() - radius, 2 * radius, 2 * radius), 45 * 16, 18 * 16);
        const double angle = std::numbers::pi * (0.75 - 0.5 * shownLevels_[c]);
        const QPointF tip(pivot.x() + radius * std::cos(angle), pivot.y() - radius * std::sin(angle));
        painter.setPen(QPen(levelsColor_, 1.5));
        painter.drawLine(pivot, tip);
    }
}

// The fill of a bar of the full height, in the look's gradient from
// bottom to top: a bar of any height shows the lower part of it.
const QPixmap& AudioDisplay2::barFill(int width, int height)
{
    if (barFill_.size() != QSize(width, height) || barFillType_ != displayType_) {
        QLinearGradient fill(0, height - 1, 0, 0);
        switch (displayType_) {
        case 2:  // Fire: embers at the bottom, flame at the top
            fill.setColorAt(0.0, QColor(120, 0, 0));
            fill.setColorAt(0.5, QColor(255, 90, 0));
            fill.setColorAt(1.0, QColor(255, 240, 80));
            break;
        case 3:  // Glass: pale translucent blue
            fill.setColorAt(0.0, QColor(60, 110, 200, 150));
            fill.setColorAt(1.0, QColor(200, 230, 255, 210));
            break;
        default:  // Kryptonite: glowing green
            fill.setColorAt(0.0, QColor(0, 70, 20));
            fill.setColorAt(1.0, QColor(120, 255, 120));
            break;
        }
        QImage column(std::max(1, width), std::max(1, height), QImage::Format_ARGB32_Premultiplied);
        column.fill(Qt::transparent);
        QPainter painter(&column);
        painter.fillRect(column.rect(), fill);
        painter.end();
        barFill_ = QPixmap::fromImage(column);
        barFillType_ = displayType_;
    }
    return barFill_;
}

// Log-spaced bars with falling peak marks; the three looks differ in their fill.
void AudioDisplay2::paintSpectrum(QPainter& painter, const QRect& area, const QRect& dirty)
{
    const int count = FftBarAnalyzer::BarCount;
    const QColor peakColor = displayType_ == 2 ? QColor(255, 255, 180)
                             : displayType_ == 3 ? QColor(255, 255, 255)
                                                 : QColor(200, 255, 200);
    const QPixmap& fill = barFill(barPixels(0, area).width, area.height());
    for (int i = 0; i < count; ++i) {
        const BarPixels shown = barPixels(i, area);
        paintedBars_[static_cast<size_t>(i)] = shown;
        if (shown.left > dirty.right() || shown.left + shown.width <= dirty.left())
            continue;
        const QRect bar(shown.left, area.bottom() - shown.height + 1, shown.width, shown.height);
        painter.drawPixmap(bar, fill, QRect(0, area.height() - shown.height, shown.width, shown.height));
        if (displayType_ == 3 && shown.height > 1)
            painter.fillRect(QRect(shown.left, bar.top(), 1, shown.height), QColor(255, 255, 255, 90));
        painter.fillRect(QRect(shown.left, shown.peakY, shown.width, 1), peakColor);
    }
}
