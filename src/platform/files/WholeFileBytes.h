#pragma once
// A whole file read into memory in one go, for the large files a start-up
// reads at once (a playlist of tens of thousands of rows). The memory is
// asked for in huge pages where the system gives them, so that tens of
// megabytes fault in a few dozen times rather than once every 4 KB, and it
// is a private copy: a file truncated or replaced meanwhile changes nothing
// that was read (unlike a mapping of the file itself, whose pages would go).

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <optional>

class WholeFileBytes {
public:
    // The file at path, when it opens, is a regular file of at most
    // largest bytes and reads whole; nothing otherwise (also when it grows
    // while it is read: it is being written).
    static std::optional<WholeFileBytes> read(const QString& path, qint64 largest);

    WholeFileBytes(WholeFileBytes&& other) noexcept;
    WholeFileBytes& operator=(WholeFileBytes&& other) noexcept;
    WholeFileBytes(const WholeFileBytes&) = delete;
    WholeFileBytes& operator=(const WholeFileBytes&) = delete;
    ~WholeFileBytes();

    QByteArrayView bytes() const { return {data_, size_}; }

private:
    WholeFileBytes(char* data, std::size_t capacity, qsizetype size) : data_(data), capacity_(capacity), size_(size) {}
    void release();

    char* data_ = nullptr;
    std::size_t capacity_ = 0;  // of the mapping; 0 for none
    qsizetype size_ = 0;
};
