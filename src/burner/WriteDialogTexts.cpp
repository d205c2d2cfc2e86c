/*
 * Supplies the write dialog's texts and numbers: stage labels, the burning caption, the manual
 * write-method list and its tip, the speed lists and the progress bar values. WritingStageText
 * maps the writer's stages onto StageText. The speed lists come either from a maximum speed or
 * from probing each speed through callbacks. The bar functions give writing the first two thirds
 * of the overall bar and finalizing the rest.
 */
#include "WriteDialogTexts.h"

#include <cmath>

QString StageText(WriteStageText stage)
{
    switch (stage) {
    case WriteStageText::Idle: return QStringLiteral("Idle");
    case WriteStageText::Prepare: return QStringLiteral("Prepare...");
    case WriteStageText::Analyzing: return QStringLiteral("Analyzing Audio Files...");
    case WriteStageText::FillingBuffer: return QStringLiteral("Filling Buffer...");
    case WriteStageText::WritingTrack: return QStringLiteral("Writing Track...");
    case WriteStageText::ClosingTrack: return QStringLiteral("Closing track...");
    case WriteStageText::Finalizing: return QStringLiteral("Finalizing Disc...");
    case WriteStageText::Canceling: return QStringLiteral("Canceling...");
    }
    // Reached only for a value outside the listed cases, and gives an empty string.
    return {};
}

QString WritingStageText(CdWriteStage stage)
{
    switch (stage) {
    case CdWriteStage::Analyzing: return StageText(WriteStageText::Analyzing);
    case CdWriteStage::FillingBuffer: return StageText(WriteStageText::FillingBuffer);
    case CdWriteStage::WritingTrack: return StageText(WriteStageText::WritingTrack);
    case CdWriteStage::ClosingTrack: return StageText(WriteStageText::ClosingTrack);
    // An erase has no write-stage text, so it falls through to the empty string.
    case CdWriteStage::Erasing: break;
    }
    return {};
}

QString BurningCaption(int writeMethod, int writeMode)
{
    // A manual method from 1 to 4 wins over the mode; otherwise modes 0..2 choose the caption, and
    // any other mode gives an empty string.
    if (writeMethod >= 1 && writeMethod <= 4)
        return QStringLiteral("Burning... (Current drive burning method set to METHOD %1)").arg(writeMethod);
    switch (writeMode) {
    case 0: return QStringLiteral("Burning... (Current drive burning method set to AUTO)");
    case 1: return QStringLiteral("Burning... (Session at Once)");
    case 2: return QStringLiteral("Burning... (Disc at Once)");
    default: return {};
    }
}

QString IdleCaption()
{
    return QStringLiteral("Write");
}

QStringList ManualWriteMethodTexts()
{
    return {
        QStringLiteral("Method 1: simple raw writing (i.e. old Plextor)"),
        QStringLiteral("Method 2: forcing unit access (i.e. old Teac)"),
        QStringLiteral("Method 3: synchronizing cache (i.e. old Matshita)"),
        QStringLiteral("Method 4: switching off OPC (i.e. some Lite-Ons)"),
    };
}

QString ManualWriteMethodTip()
{
    return QStringLiteral("It is recommended that you select the write method from this list only if \r\r\n"
                          "your drive is an old or exotic model and does not write successfully using the AUTO "
                          "write method.");
}

std::vector<int> StepSpeedList(int maxWriteSpeed)
{
    std::vector<int> speeds;
    // Example: a maximum of 8 gives 8, 6, 4, 2 and a maximum of 7 gives 7, 5, 3, 1. A maximum of 0
    // or less starts at 64 and gives 64 down to 2.
    for (int s = maxWriteSpeed > 0 ? maxWriteSpeed : 64; s >= 1; s -= 2)
        speeds.push_back(s);
    return speeds;
}

std::vector<int> OptimalSpeedList(const std::function<int(int)>& accepts, const std::function<void(int)>& probing)
{
    std::vector<int> speeds;
    // Tries every speed from 64 down to 1. probing, when set, runs before each test, and a speed
    // is kept only when accepts returns it unchanged.
    for (int s = 64; s >= 1; --s) {
        if (probing)
            probing(s);
        if (accepts(s) == s)
            speeds.push_back(s);
    }
    return speeds;
}

int ProbeBarValue(int speed)
{
    // Maps speeds 64..1 onto 1..64, so the bar rises as probing goes down.
    return 65 - speed;
}

int BarValue(double percent)
{
    // Example: 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2.
    return int(std::nearbyint(percent));  // the default rounding mode: half to even
}

int OverallBarWhileWriting(int percent)
{
    // Writing fills the bar up to 67: 50% gives 33.33, shown as 33, and 100% gives 66.67, shown as
    // 67.
    return BarValue(percent * 2.0 / 3.0);
}

int OverallBarWhileFinalizing(int percent)
{
    // 0% gives 61.67, shown as 62, so the bar steps back from 67 when finalizing starts. 100%
    // gives 95.
    return BarValue(200.0 / 3.0 + percent / 3.0 - 5.0);
}
