#pragma once
// The mixer of the null input device. Tests shape it (0 to 12 lines, an
// exclusive group of record sources, Boolean and integer advanced controls)
// before they make a recorder:
//     VirtualMixer::Shape({{.name = "Mic", .hasSelect = true, .exclusive = true}, ...});
// Like a sound card it keeps volumes only to volumeSteps steps, and an
// exclusive group always keeps exactly one source selected.

#include "platform/devices/MixerLines.h"

#include <QString>
#include <QVariant>

#include <vector>

struct VirtualAdvancedControl {
    QString name;
    QVariant value;  // bool, or int within [minimum, maximum]
    int minimum = -32768;
    int maximum = 32767;
};

struct VirtualMixerLine {
    QString name;
    bool hasVolume = true;
    int volume = 49152;
    int volumeSteps = 31;
    bool hasBalance = false;
    int balance = 50;
    bool hasSelect = false;
    bool selected = false;
    bool exclusive = false;  // one of the group of exclusive sources
    std::vector<VirtualAdvancedControl> advanced;
};

class VirtualMixer : public MixerLines {
public:
    // The lines every new null-device mixer starts with; at most 12 are kept.
    static void Shape(std::vector<VirtualMixerLine> lines);
    // Two lines, "Line In" and "Microphone", an exclusive pair, "Line In" selected.
    static std::vector<VirtualMixerLine> DefaultShape();

    VirtualMixer();

    int lineCount() const override { return static_cast<int>(lines_.size()); }
    QString name(int line) const override;
    bool hasVolume(int line) const override;
    int volume(int line) const override;
    void setVolume(int line, int volume) override;
    bool hasBalance(int line) const override;
    int balance(int line) const override;
    void setBalance(int line, int balance) override;
    bool hasSelect(int line) const override;
    bool selected(int line) const override;
    void setSelected(int line, bool selected) override;
    int advancedCount(int line) const override;
    QString advancedName(int line, int k) const override;
    QVariant advancedValue(int line, int k) const override;
    void setAdvancedValue(int line, int k, const QVariant& value) override;

private:
    const VirtualMixerLine* at(int line) const;
    VirtualMixerLine* at(int line);
    const VirtualAdvancedControl* control(int line, int k) const;

    std::vector<VirtualMixerLine> lines_;
};
