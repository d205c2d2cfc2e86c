#pragma once
// The converter's input side without its window: the eleven input types and
// their extension table ConvInExt, the folder listing FileList, the size text
// of a row, and the split of a file name into head and extension.

#include "common/skin/ConverterLayout.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <iterator>
#include <cstdint>

constexpr int InputTypeCount = 11;

// Captions of Checkin 0 to 10, as the window's type images show them.
inline constexpr const auto& InputTypeCaptions = ConverterLayout::InCaptions;
static_assert(std::size(ConverterLayout::InCaptions) == InputTypeCount);

// The input extensions, filled by FillConvInExt when the converter loads: a
// full stop and the caption for types 0 to 9; ".g721" for type 10, whose
// caption has a full stop of its own.
extern std::array<QString, InputTypeCount> ConvInExt;
void FillConvInExt();

// True when the name ends in ConvInExt[type], compared in lower case.
bool MatchesInputType(const QString& fileName, int type);
// How many rows a file name gives: one per checked type it matches (no entry
// of the table ends another, so at most one).
int MatchingInputRows(const QString& fileName, const std::array<bool, InputTypeCount>& checked);

// FileList: the normal files (IsNormalFile) of one folder, no subfolders,
// by name, ignoring case. An empty text names no folder and lists nothing.
QStringList FolderFileList(const QString& folder);


// Splits inFile at its last full stop: FileHead the text before it,
// FileTile the text after it. Without a full stop both keep their values.
void GetFileHead(const QString& inFile, QString& FileHead, QString& FileTile);

// The counters line: "12 Files Created/4 Files Converted(Total 4)".
QString CountersLine(int32_t created, int32_t converted, int32_t total);

// The eleven input types' or twelve outputs' image check boxes: each has a
// text mark ("1" chosen, "0" not) and a hidden check box that mirrors it.
template <int N>
class ImageCheckSet {
public:
    explicit ImageCheckSet(std::array<uint8_t, N> initial) : marks_(initial), values_(initial) {}
    // Mode 1 chooses the item, any other mode toggles its mark. True when
    // the hidden box's value changed.
    bool apply(int index, int mode)
    {
        marks_[index] = mode == 1 ? 1 : marks_[index] ^ 1;
        const bool changed = values_[index] != marks_[index];
        values_[index] = marks_[index];
        return changed;
    }
    QString mark(int index) const { return QString::number(marks_[index]); }
    bool checked(int index) const { return values_[index] == 1; }
    std::array<bool, N> checkedAll() const
    {
        std::array<bool, N> all{};
        for (int i = 0; i < N; ++i)
            all[i] = checked(i);
        return all;
    }

private:
    std::array<uint8_t, N> marks_;
    std::array<uint8_t, N> values_;
};
