#pragma once
// Stands in for the file host of gift-effect packages on 127.0.0.1: GET /gift/<gift id>.zip
// answers with the archive a test put in for that gift id, or 404 for one it did not. A test
// can make a gift's reply a 404, a 200 with an empty body, or hold it back until it lets the
// held replies go (they then answer as the gift's archive, or 404 without one; from then on
// nothing is held).
//
//   devserver::GiftPackageServer packages;
//   ASSERT_TRUE(packages.start());
//   packages.setArchive("1001", zipBytes);
//   gift["giftinfo"]["gifturl"] = packages.urlFor("1001");
//   packages.setReply("1002", devserver::GiftPackageServer::Reply::Held);  ... packages.release();
//
// Held replies go when the server stops, so a test that forgets to release still ends.
//
// Threading: configure from any thread, before or while serving; requests are answered on
// the server's worker threads.

#include <map>
#include <memory>
#include <string>

namespace vyx::devserver {

class GiftPackageServer {
public:
    enum class Reply {
        Archive,    // the archive set for the gift, 404 without one
        NotFound,   // 404
        EmptyBody,  // 200 with no byte
        Held,       // waits for release(), then as Archive
    };

    GiftPackageServer();
    ~GiftPackageServer();
    GiftPackageServer(const GiftPackageServer&) = delete;
    GiftPackageServer& operator=(const GiftPackageServer&) = delete;

    bool start(int port = 0);
    void stop();
    std::string urlFor(const std::string& giftid) const;

    void setArchive(const std::string& giftid, std::string bytes);
    void setReply(const std::string& giftid, Reply reply);
    // The gift's archive comes with this file name in Content-Disposition, as a host that
    // names every package alike would send it.
    void setSuggestedName(const std::string& giftid, std::string fileName);
    void release();

    // Requests for the gift's archive so far, and how many replies are held right now.
    int requestCount(const std::string& giftid) const;
    int heldCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vyx::devserver
