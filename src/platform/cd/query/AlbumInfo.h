#pragma once
// Album information of one disc, from FreeDB, the local album file or the
// user's puts.

#include <QString>
#include <QStringList>

struct AlbumInfo {
    QString artist;
    QString album;
    QString genre;
    int year = 0;
    QStringList titles;   // per track of the disc, every session, in order

    bool operator==(const AlbumInfo&) const = default;
};

// Texts from outside longer than this are cut: a title is never a megabyte.
constexpr int kMaxAlbumTextLength = 1024;
