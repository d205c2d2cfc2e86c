/*
 * Draws two channels of audio in a frame as segmented level bars (type 0), needle meters (type 1)
 * or spectrum bars in three gradient looks (types 2 to 4). DrawSamples takes each block and keeps
 * levels for each channel. For the spectrum types it also keeps FFT bars that rise at once and
 * fall in fixed steps. It then asks for a repaint: the whole widget for the meters, only the
 * changed columns for the spectrum. Every painter lays out through ChannelPanes, which splits the
 * contents or the visible area into one pane per channel. paintedBars_ records what each spectrum
 * column last showed, so the next block can be compared with it.
 */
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
// Example: a full-height bar with no new signal falls to 0 after 13 drawings. A peak mark falls
// from 1 to 0 in 67.
constexpr float BarFall = 0.08f;   // per drawing, of the full height
constexpr float PeakFall = 0.015f;
constexpr int LevelSegments = 20;
}

AudioDisplay2::AudioDisplay2(QWidget* parent)
    : QFrame(parent)
{
    // Focus comes only by click, and focusInEvent turns it into GotFocus.
    setFocusPolicy(Qt::ClickFocus);
    // paintEvent fills the whole contents rectangle itself, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(sizeHint());
}

void AudioDisplay2::SetDisplayType(int type)
{
    // Out-of-range types are clamped to 0 or 4. barFill rebuilds its pixmap when the type changes.
    displayType_ = std::clamp(type, 0, 4);
    update();
}

void AudioDisplay2::SetFFTSize(int frames)
{
    // There is no repaint here; the new size shows from the next block.
    for (FftBarAnalyzer& analyzer : analyzers_)
        analyzer.setSize(frames);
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

void AudioDisplay2::SetVisibleArea(const QRegion& area)
{
    visibleArea_ = area;
    // The painted-bar cache describes the old layout, so it is cleared, and the full update
    // repaints every column.
    std::fill(paintedBars_.begin(), paintedBars_.end(), std::array<BarPixels, FftBarAnalyzer::BarCount>{});
    update();
}

std::array<QRect, AudioDisplay2::Channels> AudioDisplay2::ChannelPanes() const
{
    const QRect whole = contentsRect();
    // With no visible area set, the whole contents are used. An area that misses the contents
    // leaves no opening and also falls back to the whole.
    const QRegion shown = visibleArea_.isEmpty() ? QRegion(whole) : visibleArea_.intersected(whole);
    std::vector<QRect> openings(shown.begin(), shown.end());
    // A region breaks into rectangles, and the two largest become the panes. The stable sort keeps
    // region order among equal areas.
    std::stable_sort(openings.begin(), openings.end(), [](const QRect& a, const QRect& b) {
        return a.width() * a.height() > b.width() * b.height();
    });
    const bool rows = displayType_ == 0;
    if (openings.size() >= 2) {
        std::array<QRect, Channels> panes{openings[0], openings[1]};
        const auto first = [rows](const QRect& a, const QRect& b) {
            return rows ? a.top() < b.top() || (a.top() == b.top() && a.left() < b.left()) : a.left() < b.left();
        };
        // Level bars order their panes top to bottom, left first on a tie; the other types order
        // them left to right.
        if (first(panes[1], panes[0]))
            std::swap(panes[0], panes[1]);
        return panes;
    }
    // One opening: the channels share it, with a narrow gap between them.
    const QRect one = openings.empty() ? whole : openings[0];
    if (rows) {
        // Example: an opening 100 high gives a gap of 4 and two panes of 48, one at the top and
        // one ending at the bottom.
        const int gap = std::max(1, one.height() / 25);
        const int height = std::max(1, (one.height() - gap) / 2);
        return {QRect(one.left(), one.top(), one.width(), height),
                QRect(one.left(), one.bottom() - height + 1, one.width(), height)};
    }
    // Meters and spectrum sit side by side: an opening 200 wide gives a gap of 8 and panes of 96.
    const int gap = std::max(1, one.width() / 25);
    const int width = std::max(1, (one.width() - gap) / 2);
    return {QRect(one.left(), one.top(), width, one.height()),
            QRect(one.right() - width + 1, one.top(), width, one.height())};
}

void AudioDisplay2::DrawSamples(const AudioBlock& block)
{
    // An empty block clears everything, so the display drops to silence at once instead of
    // falling.
    if (block.empty()) {
        for (FftBarAnalyzer& analyzer : analyzers_)
            analyzer.clear();
        levels_ = {};
        shownBars_ = {};
        peakBars_ = {};
        shownLevels_ = {};
        update();
        return;
    }
    if (displayType_ >= 2) {
        for (int c = 0; c < Channels; ++c) {
            FftBarAnalyzer& analyzer = analyzers_[static_cast<size_t>(c)];
            analyzer.analyse(block, c);
            const std::vector<float>& bars = analyzer.bars();
            Bars& shown = shownBars_[static_cast<size_t>(c)];
            Bars& peaks = peakBars_[static_cast<size_t>(c)];
            for (size_t i = 0; i < bars.size(); ++i) {
                // Bars jump up to a new value but fall at most BarFall per block: 0.5 followed by
                // a new 0.2 shows 0.42. Peaks fall at the slower PeakFall and never sit below
                // their bar.
                shown[i] = std::max(bars[i], shown[i] - BarFall);
                peaks[i] = std::max(shown[i], peaks[i] - PeakFall);
            }
        }
    }
    // Kept to tell whether the meters moved at all.
    const std::array<float, Channels> levelsBefore = shownLevels_;
    std::array<int, Channels> peak{};
    const int channels = block.channels;
    for (int64_t f = 0; f < block.frames(); ++f)
        for (int c = 0; c < Channels; ++c) {
            // Samples are interleaved by frame. A mono block feeds its single channel to both
            // sides.
            const int v = block.samples[static_cast<size_t>(f * channels + std::min(c, channels - 1))];
            peak[c] = std::max(peak[c], std::abs(v));
        }
    for (int c = 0; c < Channels; ++c) {
        levels_[c] = PeakToLevel(peak[c]);
        // PeakToLevel's value is divided by 100 into the fraction of the pane the painters use,
        // and it falls by BarFall like the spectrum bars.
        shownLevels_[c] = std::max(levels_[c] / 100.0f, shownLevels_[c] - BarFall);
    }
    // Spectrum types update only changed columns. The meters repaint the whole widget, and only
    // when a shown level changed.
    if (displayType_ >= 2)
        updateChangedBars();
    else if (shownLevels_ != levelsBefore)
        update();
}

// A bar's place across its channel's pane, and how high it and its peak mark stand.
AudioDisplay2::BarPixels AudioDisplay2::barPixels(int channel, int i, const QRect& pane) const
{
    // Example: with a pitch of 10.5 px, bar 3 starts 31 px into the pane and is 9 px wide, leaving
    // a 1-px gap. peakY is kept inside the pane.
    const double pitch = static_cast<double>(pane.width()) / FftBarAnalyzer::BarCount;
    const size_t c = static_cast<size_t>(channel);
    const size_t k = static_cast<size_t>(i);
    BarPixels bar;
    bar.left = pane.left() + static_cast<int>(i * pitch);
    bar.width = std::max(1, static_cast<int>(pitch) - 1);
    bar.height = static_cast<int>(std::lround(shownBars_[c][k] * pane.height()));
    bar.peakY = std::max(pane.top(), pane.bottom() - static_cast<int>(std::lround(peakBars_[c][k] * pane.height())));
    return bar;
}

// Repaints only the columns whose bar or peak mark moved by a pixel: most of
// a spectrum stands still from one drawing to the next.
void AudioDisplay2::updateChangedBars()
{
    const std::array<QRect, Channels> panes = ChannelPanes();
    QRegion changed;
    for (int c = 0; c < Channels; ++c) {
        const QRect& pane = panes[static_cast<size_t>(c)];
        for (int i = 0; i < FftBarAnalyzer::BarCount; ++i) {
            const BarPixels now = barPixels(c, i, pane);
            BarPixels& painted = paintedBars_[static_cast<size_t>(c)][static_cast<size_t>(i)];
            if (now.left == painted.left && now.width == painted.width && now.height == painted.height
                && now.peakY == painted.peakY)
                continue;
            // The new column is repainted at full height. If its place or width moved, the old
            // column is repainted too, so no stale pixels remain.
            changed += QRect(now.left, pane.top(), now.width, pane.height());
            if (painted.left != now.left || painted.width != now.width)
                changed += QRect(painted.left, pane.top(), painted.width, pane.height());
            // The cache takes the new state at once, since its repaint is now scheduled.
            painted = now;
        }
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
        // Antialiasing is used only for the needles; the bars stay pixel-aligned.
        painter.setRenderHint(QPainter::Antialiasing, displayType_ == 1);
        switch (displayType_) {
        case 0: paintLevelBars(painter); break;
        case 1: paintAnalog(painter); break;
        // Types 2 to 4 get the dirty rectangle, so columns outside it can be skipped.
        default: paintSpectrum(painter, event->rect()); break;
        }
    }
    // The border is drawn only where the repaint reaches it: the bars' own
    // repaints lie inside.
    if (!event->region().subtracted(area).isEmpty())
        QFrame::paintEvent(event);
}

// A segmented horizontal bar for each channel, left above right, lit in the
// levels colour and brighter at the loud end.
void AudioDisplay2::paintLevelBars(QPainter& painter)
{
    const std::array<QRect, Channels> panes = ChannelPanes();
    for (int c = 0; c < Channels; ++c) {
        const QRect& pane = panes[static_cast<size_t>(c)];
        const double segment = static_cast<double>(pane.width()) / LevelSegments;
        // Example: a shown level of 0.63 lights round(12.6) = 13 of 20 segments. Lit segments from
        // 16 up, the top fifth, are brightened.
        const int lit = static_cast<int>(std::lround(shownLevels_[c] * LevelSegments));
        for (int s = 0; s < LevelSegments; ++s) {
            // Unlit segments stay visible, darkened.
            QColor color = s < lit ? levelsColor_ : levelsColor_.darker(400);
            if (s < lit && s >= LevelSegments * 4 / 5)
                color = color.lighter(150);
            const int left = pane.left() + static_cast<int>(s * segment);
            painter.fillRect(QRect(left, pane.top(), std::max(1, static_cast<int>(segment) - 1), pane.height()), color);
        }
    }
}

// A needle meter for each channel; the needle swings over a quarter circle
// from silence (left) to full scale (right).
void AudioDisplay2::paintAnalog(QPainter& painter)
{
    const std::array<QRect, Channels> panes = ChannelPanes();
    for (int c = 0; c < Channels; ++c) {
        const QRect& meter = panes[static_cast<size_t>(c)];
        const QPointF pivot(meter.center().x(), meter.bottom());
        // The quarter circle stands 1.41 radii wide and 0.29 to 1 radius high.
        const double radius =
            std::max(1.0, std::min(meter.width() / std::numbers::sqrt2, static_cast<double>(meter.height())) - 2);
        const QRectF circle(pivot.x() - radius, pivot.y() - radius, 2 * radius, 2 * radius);
        painter.setPen(QPen(QColor(200, 200, 200), 1));
        // Qt arcs take sixteenths of a degree, counterclockwise from three o'clock. The grey scale
        // spans 45° to 135°, and the red zone 45° to 63° at the loud end.
        painter.drawArc(circle, 45 * 16, 90 * 16);
        painter.setPen(QPen(QColor(220, 60, 60), 2));
        painter.drawArc(circle, 45 * 16, 18 * 16);
        // Level 0 puts the needle at 135° (left), level 1 at 45° (right), and 0.5 straight up.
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
    // The pixmap is rebuilt only when the size or the look changes; other calls reuse the cached
    // one.
    if (barFill_.size() != QSize(width, height) || barFillType_ != displayType_) {
        // The gradient runs from the bottom row (0.0) to the top row (1.0).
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
        // Type 4 draws with this look.
        default:  // Kryptonite: glowing green
            fill.setColorAt(0.0, QColor(0, 70, 20));
            fill.setColorAt(1.0, QColor(120, 255, 120));
            break;
        }
        QImage column(std::max(1, width), std::max(1, height), QImage::Format_ARGB32_Premultiplied);
        // The image is cleared to transparent so the glass look's alpha carries into the pixmap.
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
void AudioDisplay2::paintSpectrum(QPainter& painter, const QRect& dirty)
{
    const QColor peakColor = displayType_ == 2 ? QColor(255, 255, 180)
                             : displayType_ == 3 ? QColor(255, 255, 255)
                                                 : QColor(200, 255, 200);
    const std::array<QRect, Channels> panes = ChannelPanes();
    for (int c = 0; c < Channels; ++c) {
        const QRect& pane = panes[static_cast<size_t>(c)];
        // Every bar in a pane has the same width, max(1, int(pitch) − 1), so bar 0's width sizes
        // the fill for all of them.
        const QPixmap& fill = barFill(barPixels(c, 0, pane).width, pane.height());
        for (int i = 0; i < FftBarAnalyzer::BarCount; ++i) {
            const BarPixels shown = barPixels(c, i, pane);
            // Each column is recorded, drawn or not, so updateChangedBars compares against the
            // current layout.
            paintedBars_[static_cast<size_t>(c)][static_cast<size_t>(i)] = shown;
            // Columns wholly outside the repaint rectangle are not drawn.
            if (shown.left > dirty.right() || shown.left + shown.width <= dirty.left())
                continue;
            const QRect bar(shown.left, pane.bottom() - shown.height + 1, shown.width, shown.height);
            // The source is the bottom part of the full-height fill, so each colour stays at the
            // same height whatever the bar's size.
            painter.drawPixmap(bar, fill, QRect(0, pane.height() - shown.height, shown.width, shown.height));
            // The glass look adds a faint white highlight on each bar's left edge.
            if (displayType_ == 3 && shown.height > 1)
                painter.fillRect(QRect(shown.left, bar.top(), 1, shown.height), QColor(255, 255, 255, 90));
            // A zero peak draws no mark, so silence shows an empty pane.
            if (peakBars_[static_cast<size_t>(c)][static_cast<size_t>(i)] > 0)
                painter.fillRect(QRect(shown.left, shown.peakY, shown.width, 1), peakColor);
        }
    }
}
