#pragma once
// What the conversion batch makes of the window, one piece at a time: the
// thirteen output steps of a file in their order, the name of each output,
// and a row's input as the batch takes it. The batch in its order
// (ConversionJob) and the outputs it makes early (EarlyOutputs) read
// the window through these alike, so that an output made early is made of
// exactly what its step would make.

#include "converter/ConverterOutputs.h"

#include <QString>

#include <array>
#include <optional>

class AudioFile2;
class ConverterState;

// The thirteen output steps, in the order a file's outputs are made.
enum class OutputStepId { ACM, WMA, MP3, ADPCM, DSP, MP2, VOX, OGG, GSM, G726, G723, G721, ULAW };
constexpr int OutputStepCount = 13;

// What a step's format setter is given: the window's values as they are when
// the step runs.
struct StepParameters {
    PanelValues panel;
    int wmaProfile = 39;
    QString templateFile;
};
// The window's values now.
StepParameters CurrentStepParameters(const ConverterState& state);

struct OutputStep {
    OutputStepId id;
    // The output box that chooses the step; none for the template output,
    // which is made whenever a template file was chosen.
    std::optional<ConverterOutput> box;
    const char* label;   // Label11: "--> WMA"
    const char* suffix;  // after the base name; "%1" is the WMA profile
    const char* word;    // X of "Start ConvertToX", "Stop ConvertToX"
    // Sets the step's format on the writer and returns its Status; null
    // for MP3, MP2 and Ogg, whose files the writer makes with the settings
    // last given to those encoders.
    int (*setFormat)(AudioFile2& writer, const StepParameters& parameters);
    // The step's time for a second of CD sound, in milliseconds (the batch
    // alone at the default settings; only the ratios count: the Ogg output
    // takes half of what all thirteen take): the outputs made early start
    // with the longest, so that a file's longest output does not start last.
    int effort;
};
extern const std::array<OutputStep, OutputStepCount> OutputSteps;

// True when the window chooses the step now.
bool StepChosen(const ConverterState& state, const OutputStep& step, const StepParameters& parameters);

// The output's full name: the base name (output folder and the input's name
// without its extension) followed by the step's suffix.
QString OutputStepName(const OutputStep& step, const QString& fileString, int wmaProfile);

// The output folder as the batch uses it: the text with a final "/"; empty
// for an empty text, which names no folder.
QString BatchOutputFolder(const QString& text);

// A row's input file, whether the batch can convert it, and the head of its
// outputs' names (empty when it cannot), as the window stands now.
struct BatchRowInput {
    QString fileName;
    QString head;
    bool valid = false;
};
BatchRowInput RowInputOf(const ConverterState& state, int position);
