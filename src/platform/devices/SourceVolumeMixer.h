#pragma once
// The one line offered where the input has no ALSA mixer of its own (a sound
// server's source): "Capture", the source's own volume.

#include "platform/devices/MixerLines.h"

#include <functional>

class SourceVolumeMixer : public MixerLines {
public:
    // applyGain gets the new gain 0..1 whenever the volume changes.
    explicit SourceVolumeMixer(std::function<void(double)> applyGain);

    int lineCount() const override { return 1; }
    QString name(int line) const override;
    bool hasVolume(int line) const override { return line == 0; }
    int volume(int line) const override { return line == 0 ? volume_ : 0; }
    void setVolume(int line, int volume) override;
    bool hasBalance(int) const override { return false; }
    int balance(int) const override { return 50; }
    void setBalance(int, int) override {}
    bool hasSelect(int) const override { return false; }
    bool selected(int) const override { return false; }
    void setSelected(int, bool) override {}
    int advancedCount(int) const override { return 0; }
    QString advancedName(int, int) const override { return {}; }
    QVariant advancedValue(int, int) const override { return {}; }
    void setAdvancedValue(int, int, const QVariant&) override {}

private:
    std::function<void(double)> applyGain_;
    int volume_ = 65535;
};
