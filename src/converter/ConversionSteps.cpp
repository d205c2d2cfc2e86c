/*
 * Holds the batch's output steps in their run order, each with its checkbox, label, file suffix,
 * name, format setter and a number. The helpers around the table snapshot the panel settings a
 * step reads, decide whether a step is chosen, build its output name, and gather one input row's
 * file and head.
 */
#include "converter/ConversionSteps.h"

#include "common/records/FileSafety.h"
#include "converter/ConverterInputs.h"
#include "converter/ConverterState.h"
#include "platform/audio/AudioFile2.h"

namespace {

// Each setter returns its writer call's int result unchanged.
int setTemplate(AudioFile2& w, const StepParameters& p) { return w.SetFormatFromFile(p.templateFile); }
int setWma(AudioFile2& w, const StepParameters& p) { return w.SetFormatWMA(p.wmaProfile); }
int setAdpcm(AudioFile2& w, const StepParameters& p)
{
    // OutputRate gets this step's own output id along with the panel frequency.
    return w.SetFormatADPCM(OutputRate(OutADPCM, p.panel.Frequency), p.panel.Channels);
}
int setDsp(AudioFile2& w, const StepParameters&) { return w.SetFormatDSP(); }
int setVox(AudioFile2& w, const StepParameters& p) { return w.SetFormatVOX(OutputRate(OutVOX, p.panel.Frequency)); }
int setGsm(AudioFile2& w, const StepParameters& p) { return w.SetFormatGSM(OutputRate(OutGSM, p.panel.Frequency)); }
int setG726(AudioFile2& w, const StepParameters& p)
{
    return w.SetFormatG726(OutputRate(OutG726, p.panel.Frequency), p.panel.G726Bits);
}
int setG723(AudioFile2& w, const StepParameters& p)
{
    return w.SetFormatG723(OutputRate(OutG723, p.panel.Frequency), p.panel.G723Bits);
}
int setG721(AudioFile2& w, const StepParameters& p) { return w.SetFormatG721(OutputRate(OutG721, p.panel.Frequency)); }
// Compression 2 is A-law, although the step's name and rows say ULAW.
int setAlaw(AudioFile2& w, const StepParameters& p)
{
    return w.SetFormatRAW(2, OutputRate(OutULAW, p.panel.Frequency), p.panel.Channels, 16);
}

}

// The ACM row has no checkbox and is chosen by a non-empty template file, not by a box. A null
// setter means planStep() calls no format setter before asking the writer for a format.
const std::array<OutputStep, OutputStepCount> OutputSteps = {{
    {OutputStepId::ACM, std::nullopt, "--> ACM", "_ACM.wav", "ACM", setTemplate, 3},
    {OutputStepId::WMA, OutWMA, "--> WMA", "_%1.wma", "WMA", setWma, 5},
    {OutputStepId::MP3, OutMP3, "--> MP3", ".mp3", "MP3", nullptr, 12},
    {OutputStepId::ADPCM, OutADPCM, "--> ADPCM", "_ADPCM.wav", "ADPCM", setAdpcm, 2},
    {OutputStepId::DSP, OutDSP, "--> DSP", "_DSP.wav", "DSP", setDsp, 4},
    {OutputStepId::MP2, OutMP2, "--> MP2", ".mp2", "MP2", nullptr, 8},
    {OutputStepId::VOX, OutVOX, "--> VOX", ".vox", "VOX", setVox, 1},
    {OutputStepId::OGG, OutOGG, "--> OGG", ".ogg", "Ogg", nullptr, 40},
    {OutputStepId::GSM, OutGSM, "--> GSM", "_GSM.wav", "GSM", setGsm, 2},
    {OutputStepId::G726, OutG726, "--> G.726", ".g726", "G726", setG726, 3},
    {OutputStepId::G723, OutG723, "--> G.723", ".g723", "G723", setG723, 3},
    {OutputStepId::G721, OutG721, "--> G.721", ".g721", "G721", setG721, 3},
    {OutputStepId::ULAW, OutULAW, "--> A-LAW", "_ULAW.raw", "ULAW", setAlaw, 1},
}};

StepParameters CurrentStepParameters(const ConverterState& state)
{
    return {state.Panel(), state.WmaProfile(), state.TemplateFile()};
}

bool StepChosen(const ConverterState& state, const OutputStep& step, const StepParameters& parameters)
{
    // With no box, a template file of "t.wav" makes the step chosen and an empty one leaves it
    // out.
    return step.box ? state.OutputChosen(*step.box) : !parameters.templateFile.isEmpty();
}

QString OutputStepName(const OutputStep& step, const QString& fileString, int wmaProfile)
{
    QString suffix = QString::fromLatin1(step.suffix);
    // For fileString "song" and WMA profile 3, "_%1.wma" gives "song_3.wma"; other suffixes are
    // appended as they stand, as in "song_ADPCM.wav".
    if (step.id == OutputStepId::WMA)
        suffix = suffix.arg(wmaProfile);
    return fileString + suffix;
}

QString BatchOutputFolder(const QString& text)
{
    // An empty folder text stays empty instead of becoming a lone "/"; "out" gives "out/" and
    // "out/" is kept.
    if (text.isEmpty())
        return {};
    return text.endsWith('/') ? text : text + '/';
}

BatchRowInput RowInputOf(const ConverterState& state, int position)
{
    const QString name = state.InputRowName(position);
    QString folder = state.InputRowFolder(position);
    // The folder always ends in "/" before the name is joined to it.
    if (!folder.endsWith('/'))
        folder += '/';
    BatchRowInput input;
    input.fileName = folder + name;
    // A name with no dot is refused even when the file itself exists.
    input.valid = IsNormalFile(input.fileName) && name.contains('.');
    if (input.valid) {
        // The head is taken from the output folder joined with the input's name, not from the
        // input's own folder; the tail is dropped, and an invalid row keeps a default head.
        QString tail;
        GetFileHead(BatchOutputFolder(state.OutputFolderText()) + name, input.head, tail);
    }
    return input;
}
