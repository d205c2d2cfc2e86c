// The album look-up: the local album file and the FreeDB server, on a worker
// thread that the grabber owns. The exchange with the server is bounded in
// time and size (CddbQuery.h), its time counted from its own start: a look-up
// that waits behind another's exchange is not cut short by the wait.

#include "AudioCDGrabber2.h"

#include "platform/cd/query/AlbumLookupThreads.h"
#include "platform/cd/query/CddbQuery.h"
#include "platform/cd/query/FreeDBInfo.h"
#include "platform/cd/query/LocalAlbumFile.h"

#include "platform/jobs/OwnerMailbox.h"

namespace {

// Copies the FreeDB settings into a CddbRequest on the owner's thread, so the worker never reads
// the FreeDBInfo. A proxy's port is the text after its last colon: "gate:8080" gives host "gate"
// and port 8080. Text with no colon, or a colon only at its start, is all host, with port 80. A
// timeout of zero or less becomes 1 ms.
CddbRequest RequestOf(const FreeDBInfo& info)
{
    CddbRequest request;
    request.host = info.ServerURL();
    request.port = info.Port();
    request.http = info.UsesHttp();
    request.httpPath = info.HttpPath();
    const QString proxy = info.Proxy().trimmed();
    if (!proxy.isEmpty()) {
        const int colon = proxy.lastIndexOf(':');
        request.proxyHost = colon > 0 ? proxy.left(colon) : proxy;
        request.proxyPort = colon > 0 ? proxy.mid(colon + 1).toInt() : 80;
    }
    request.userName = info.UserName();
    request.application = info.Application();
    request.version = info.Version();
    request.timeoutMs = std::max(1, int(info.Timeout()));
    return request;
}

}

// Raising the generation makes both deliver functions drop everything an earlier look-up has
// posted or will post, so at most one look-up reaches the owner.
void AudioCDGrabber2::supersedeQuery()
{
    ++queryGeneration_;
    queryRunning_ = false;
    lookups_->stopRunning();
}

int AudioCDGrabber2::QueryAlbumInfo(const FreeDBInfo& info, int source)
{
    if (source < 0 || source > 2)
        return fail(QStringLiteral("Album information source %1 is not 0 to 2").arg(source));
    supersedeQuery();
    // Read after supersedeQuery, so this look-up carries the new generation. Its status 1 also
    // goes through the mailbox and arrives from the event loop, never inside this call.
    const quint64 generation = queryGeneration_;
    queryRunning_ = true;
    mailbox_->post([this, generation] { deliverQueryStatus(generation, 1); });

    // The worker uses only these copies, so a disc read on the owner's thread while it runs does
    // not change what it looks up. Source 0 asks the local file and then the server, 1 only the
    // server, and 2 only the local file.
    const bool haveDisc = !disc_.sessions.empty() && discId_ != 0;
    const CdDisc disc = disc_;
    const uint32_t discId = discId_;
    const QString localFile = localAlbumFile_;
    const bool askServer = source != 2;
    const bool askLocal = source != 1;
    const bool serverKnown = info.ServerIndex() >= 0 && info.ServerIndex() < FreeDBInfo::ServerEntries
                             && !info.ServerURL().isEmpty();
    const CddbRequest request = RequestOf(info);

    lookups_->start([this, mailbox = mailbox_, generation, haveDisc, disc, discId, localFile, askServer, askLocal,
                     serverKnown, request](std::stop_token stop) {
        auto answer = [&](int status, const AlbumInfo& album, const QString& error) {
            mailbox->post([this, generation, discId, status, album, error] {
                deliverQueryAnswer(generation, discId, status, album, error);
            });
        };
        auto answered = [&] { mailbox->post([this, generation] { deliverQueryStatus(generation, 2); }); };
        if (!haveDisc)
            return answer(-1, {}, QStringLiteral("There is no disc to look up"));
        if (askLocal) {
            AlbumInfo album;
            QString error;
            const LocalAlbumResult local = ReadLocalAlbum(localFile, FreeDbDiscIdText(discId), album, error);
            // When the local file has the album, or the server is not to be asked, status 2 comes
            // first and the answer follows. Found gives 3, a damaged file gives -1, and any other
            // result gives -2.
            if (local == LocalAlbumResult::Found || !askServer) {
                answered();
                if (local == LocalAlbumResult::Found)
                    return answer(3, album, {});
                return answer(local == LocalAlbumResult::Damaged ? -1 : -2, {}, error);
            }
        }
        if (!serverKnown)
            return answer(-1, {}, QStringLiteral("The FreeDB server entry has no address"));
        // The look-up fails as soon as its exchange is cut, not once libcddb
        // has read what reached it before.
        auto cut = [&](const QString& error) { answer(-1, {}, error); };
        // A cut may answer -1 before RunCddbQuery returns. deliverQueryAnswer then clears
        // queryRunning_, so the answer on the next line is dropped.
        const CddbAnswer result = RunCddbQuery(request, disc, answered, stop, cut);
        answer(result.status, result.info, result.error);
    });

    return ok();
}

void AudioCDGrabber2::deliverQueryStatus(quint64 generation, int status)
{
    if (generation == queryGeneration_ && queryRunning_)
        emit FreeDBQueryStatus(status);
}

void AudioCDGrabber2::deliverQueryAnswer(quint64 generation, uint32_t discId, int status, const AlbumInfo& info,
                                         const QString& error)
{
    if (generation != queryGeneration_ || !queryRunning_)
        return;
    queryRunning_ = false;
    // The album is kept only when the disc is still the one looked up. The status is emitted
    // either way.
    if (status == 3 && discId == discId_)
        album_ = info;
    if (!error.isEmpty())
        status_.explain(error);
    emit FreeDBQueryStatus(status);
}
