#pragma once
// Splitting paths and telling audio files by their extension.

#include <QString>
#include <QStringList>

// Splits at the last "/": folder gets everything up to and including it, name
// the rest (empty for a text ending in "/"). Without a "/" both keep their
// values. Either way folder ends in "/" afterwards ("" becomes "/").
void SplitPath(const QString& fullName, QString& folder, QString& fileName);

// The 18 audio extensions the program reads, lower case with the full stop,
// in the order of the "All Supported Formats" filter.
const QStringList& AudioExtensions();

// A normal file (IsNormalFile) whose text from its last full stop on is one of
// AudioExtensions() in any letter case. A bare name refers to the current folder.
bool IsAudioFile(const QString& name);
