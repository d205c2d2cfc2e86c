/*
 * Builds group boxes of radio buttons that write their value into a caller's int, and supplies the
 * frequency and channel button sets they use.
 */
#include "player/OptionFrame.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>

#include <cstring>

namespace {

// Every frequency button of the dialogs; some captions end in a blank.
const OptionButton Frequencies[] = {
    {"F9", "6000", 6000},   {"F1", "8000", 8000},   {"F5", "11025 ", 11025}, {"F10", "12000", 12000},
    {"F2", "16000", 16000}, {"F6", "22050", 22050}, {"F3", "24000", 24000},  {"F4", "32000", 32000},
    {"F7", "44100", 44100}, {"F8", "48000", 48000},
};

}

QGroupBox* MakeOptionFrame(const QString& caption, const std::vector<OptionButton>& buttons, int& target,
                           int columns, QWidget* parent)
{
    auto* frame = new QGroupBox(caption, parent);
    auto* grid = new QGridLayout(frame);
    int index = 0;
    for (const OptionButton& option : buttons) {
        auto* button = new QRadioButton(QString::fromLatin1(option.caption), frame);
        button->setObjectName(QString::fromLatin1(option.name));
        // When no button's value equals target, none starts checked.
        button->setChecked(option.value == target);
        const int value = option.value;
        // target is captured by reference, hence its lifetime rule; clicked fires on user clicks,
        // not on the setChecked above.
        QObject::connect(button, &QRadioButton::clicked, frame, [&target, value] { target = value; });
        // With 3 columns the fifth button, index 4, goes to row 1, column 1.
        grid->addWidget(button, index / columns, index % columns);
        ++index;
    }
    return frame;
}

// Names not in the table are skipped, and a repeated name adds its button twice.
std::vector<OptionButton> FrequencyOptions(std::initializer_list<const char*> names)
{
    std::vector<OptionButton> options;
    for (const char* name : names)
        for (const OptionButton& option : Frequencies)
            if (std::strcmp(option.name, name) == 0)
                options.push_back(option);
    return options;
}

const std::vector<OptionButton>& ChannelOptions()
{
    // Built once and shared by every caller.
    static const std::vector<OptionButton> channels = {{"P1", "Mono", 1}, {"P2", "Stereo", 2}};
    return channels;
}
