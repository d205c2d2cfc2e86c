#pragma once
// What the write dialog shows, as plain functions of the writer's values:
// the stage texts, the caption under the bars, the manual write methods,
// the speed lists and the bar values. CDfrmWrite only puts them on its
// controls.

#include "platform/cd/write/CdRecorder.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

enum class WriteStageText { Idle, Prepare, Analyzing, FillingBuffer, WritingTrack, ClosingTrack, Finalizing, Canceling };

QString StageText(WriteStageText stage);

// The stage text of a writing report (CdWriteOperation::Writing) by its
// stage; empty for a stage of no write (an erase's), which leaves the text
// as it is.
QString WritingStageText(CdWriteStage stage);

// The line under the bars when a write starts: by WriteMethod 1..4, else by
// WriteMode; empty for a mode code that leaves the line as it is.
QString BurningCaption(int writeMethod, int writeMode);
// The line under the bars while idle.
QString IdleCaption();

// The manual methods, list entry i standing for WriteMethod i + 1, and the
// list's tooltip.
QStringList ManualWriteMethodTexts();
QString ManualWriteMethodTip();

// Speeds from maxWriteSpeed (64 when 0) down to 1 in steps of 2.
std::vector<int> StepSpeedList(int maxWriteSpeed);
// The speeds from 64 down to 1 that the recorder takes as they are: accepts
// sets the speed asked and gives what the recorder then uses. probing, when
// given, hears each speed before it is tried.
std::vector<int> OptimalSpeedList(const std::function<int(int)>& accepts,
                                  const std::function<void(int)>& probing = {});
// The probe bar while speed s is tried: 1 for 64, 64 for 1.
int ProbeBarValue(int speed);
// The speed a write uses when the list is empty.
constexpr int FallbackWriteSpeed = 4;

// A bar's whole percentage: rounded half to even (61.67 shows 62).
int BarValue(double percent);
// The whole-write bar: p * 2 / 3 while writing, 200 / 3 + p / 3 - 5 while
// finalizing (below the 66.67 that writing ends at).
int OverallBarWhileWriting(int percent);
int OverallBarWhileFinalizing(int percent);
