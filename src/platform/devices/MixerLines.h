#pragma once
// The mixer lines of one input device, as the recorder offers them. Every
// setter returns nothing: callers read the value back to see what the device
// accepted. Volume 0..65535; balance 0..100 with 50 the centre; an advanced
// value is a bool or an int.

#include <QString>
#include <QVariant>

class MixerLines {
public:
    virtual ~MixerLines() = default;

    virtual int lineCount() const = 0;
    virtual QString name(int line) const = 0;
    virtual bool hasVolume(int line) const = 0;
    virtual int volume(int line) const = 0;
    virtual void setVolume(int line, int volume) = 0;
    virtual bool hasBalance(int line) const = 0;
    virtual int balance(int line) const = 0;
    virtual void setBalance(int line, int balance) = 0;
    virtual bool hasSelect(int line) const = 0;
    virtual bool selected(int line) const = 0;
    virtual void setSelected(int line, bool selected) = 0;
    virtual int advancedCount(int line) const = 0;
    virtual QString advancedName(int line, int k) const = 0;
    virtual QVariant advancedValue(int line, int k) const = 0;
    virtual void setAdvancedValue(int line, int k, const QVariant& value) = 0;
};
