/*
 * Runs the transfers on one thread with curl's multi interface. Start wraps a transfer in a Job on
 * the main thread and puts it into a locked list. The thread takes that list over, begins the
 * jobs, lets curl move data, checks the time limits and removes what is finished. Curl calls back
 * into the job for data and progress, and End turns its result into a status or an error. The
 * job's destructor sets done as its last act, after which the thread leaves the transfer's plain
 * fields alone.
 */
#include "engine/net/HttpTransfer.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <list>
#include <mutex>
#include <thread>

#include <curl/curl.h>
#include <fmt/format.h>

#include "engine/base/Error.h"
#include "engine/base/Immortal.h"
#include "engine/base/MainThread.h"
#include "engine/base/Text.h"
#include "engine/frame/FrameLoop.h"
#include "engine/net/LocalAddress.h"
#include "engine/platform/DraftFile.h"
#include "engine/platform/Files.h"

namespace Vessa {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr const char* kWebProtocols = "http,https";
constexpr long kMaxRedirects = 32;
constexpr long kReceiveBufferSize = 128 << 10;
constexpr std::uint64_t kMaxReservation = 16 << 20;  // A server's word is trusted only so far.
// Time limits are checked between polls, so on a silent connection one may be noticed about this
// much late.
constexpr int kBusyPollMilliseconds = 50;
// Without jobs nothing can time out, and arrivals and the stop wake the poll.
constexpr int kIdlePollMilliseconds = 60'000;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

/// The hosts that are reached without the system's proxy: those that the user names, and this machine.
std::string DirectHosts() {
    // The lower-case name wins whenever it is set, even to nothing. A "*" is passed on alone
    // because curl takes it as a wildcard only when it is the whole value.
    const std::string named = Environment(std::getenv("no_proxy") ? "no_proxy" : "NO_PROXY");
    return named == "*" ? named : "localhost,127.0.0.1,::1," + named;
}

/// A transfer in the worker's hands. Its destruction publishes the outcome.
class Job {
public:
    explicit Job(std::shared_ptr<HttpTransfer> transfer) : transfer_(std::move(transfer)) {}
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;
    // The order matters. The easy handle leaves the multi before it is cleaned up, and the header
    // list goes after the handle that points to it. A partial body is discarded on failure.
    // Setting done comes last, since the main thread may read the status, error and body as soon
    // as it sees it.
    ~Job() {
        if (!finished_) Fail("request aborted");
        if (easy_) curl_multi_remove_handle(multi_, easy_);
        curl_easy_cleanup(easy_);
        curl_slist_free_all(headers_);
        file_.reset();
        if (!transfer_->networkError.empty()) transfer_->body = {};
        transfer_->done = true;
    }

    bool IsFinished() const { return finished_ || transfer_->cancelled; }

    void Begin(CURLM* multi) {
        Attempt([&] {
            const std::string& url = transfer_->url;
            // A zero byte inside the address would cut the path short where it is passed on as a C
            // string.
            const bool isLocal = Options().allowLocalFiles && IsLocalAddress(url) && url.find('\0') == url.npos;
            if (!isLocal && !HttpWorker::IsWebAddress(url)) throw Error("not an http or https address");
            // Prepared before connecting, so that if this throws, nothing has been sent.
            if (!Options().saveTo.empty()) {
                Files::CreateFolderOf(Options().saveTo);
                file_.emplace(Options().saveTo);
            }
            if (isLocal) {
                Receive(ReadLocalAddress(url));
                Complete(200);
            } else {
                Connect(multi);
            }
        });
    }

    void End(CURLcode result) {
        long status = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        // When OnData has stopped the transfer, curl reports a mere write error; Fail then keeps
        // the reason that was recorded first, such as a reply that is too long.
        if (result != CURLE_OK) Fail(errorText_[0] ? errorText_ : Reason(result));
        if (!finished_) Attempt([&] { Complete(static_cast<int>(status)); });
    }

    void CheckTimeouts(SteadyClock::time_point now) {
        // The total runs from the job's making, so time spent waiting in the arrivals list counts
        // too. With a limit of 10, 10.2 seconds fail and exactly 10 do not.
        const auto passed = [&](SteadyClock::time_point since, float limit) {
            return limit > 0 && std::chrono::duration<float>(now - since).count() > limit;
        };
        if (passed(started_, Options().timeout)) Fail("request timed out");
        if (passed(lastActivity_, Options().stallTimeout)) Fail("request stalled");
    }

private:
    const HttpOptions& Options() const { return transfer_->options; }

    /// For a code that curl gave no words of its own for.
    std::string Reason(CURLcode result) const {
        std::string reason = curl_easy_strerror(result);
        // What curl answers to a header line longer than it takes.
        if (result == CURLE_OUT_OF_MEMORY && transfer_->received == 0) {
            reason += fmt::format(" while reading the reply's header, as for a line of more than {} KB",
                                  CURL_MAX_HTTP_HEADER / 1024);
        }
        return reason;
    }

    /// The first reason stands.
    void Fail(std::string reason) {
        if (!std::exchange(finished_, true)) transfer_->networkError = std::move(reason);
    }

    template <class Step>
    void Attempt(Step step) {
        // Turns an exception into the job's outcome. Uncaught, one from OnData would unwind
        // through curl's C code, and one from Begin would leave the thread's function and end the
        // program.
        try {
            step();
        } catch (const std::exception& error) {
            Fail(error.what());
        }
    }

    void Connect(CURLM* multi) {
        // Whatever a throw leaves behind from here on is held in members, so the destructor
        // releases it.
        for (const auto& [name, value] : Options().headers) AddHeader(fmt::format("{}: {}", name, value));
        AddHeader("Expect:");  // Else a long upload waits a second for a go-ahead that few servers give.
        multi_ = multi;
        easy_ = curl_easy_init();
        if (!easy_) throw Error("cannot start a request");
        // Curl copies this string, so a temporary will do. The header list, the error buffer and
        // the post data are only pointed to, and must outlive the handle. The same goes for the
        // job's own address, which is why jobs live in list nodes that never move.
        curl_easy_setopt(easy_, CURLOPT_URL, ReplaceAll(transfer_->url, " ", "%20").c_str());
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, kWebProtocols);
        curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, kWebProtocols);
        curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, kMaxRedirects);
        curl_easy_setopt(easy_, CURLOPT_NOPROXY, directHosts_.c_str());
        if (!trustStore_.empty()) curl_easy_setopt(easy_, CURLOPT_CAINFO, trustStore_.c_str());
        // Keeps curl from using signals, which do not go with several threads.
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_BUFFERSIZE, kReceiveBufferSize);
        curl_easy_setopt(easy_, CURLOPT_USERAGENT, "Vessa");
        curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
        curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
        curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &OnData);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, &OnProgress);
        curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, this);
        // Curl calls the progress function only when this is off.
        curl_easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);
        if (const auto& body = transfer_->postBody) {
            // The explicit size lets the body hold zero bytes; without it curl would measure up to
            // the first one.
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, body->data());
        }
        if (curl_multi_add_handle(multi_, easy_) != CURLM_OK) throw Error("cannot start a request");
    }

    void AddHeader(const std::string& line) {
        // A line break would end the header early and make the rest a line of its own in the
        // request.
        if (line.find_first_of("\r\n") != line.npos) throw Error("a header holds a line break");
        headers_ = curl_slist_append(headers_, line.c_str());
    }

    void Receive(ByteSpan bytes) {
        Bytes& body = transfer_->body;
        if (file_) {
            file_->Write(bytes);
        } else {
            // The limit holds for replies kept in memory only. With a limit of 1000 and 900 bytes
            // held, 100 more fit and 101 throw.
            if (body.size() + bytes.size() > Options().maxBodySize) throw Error("the reply is too long");
            // An announced 100 MB reserves just 16 MB; beyond that the body grows as data really
            // arrives.
            if (body.empty()) body.reserve(std::min(transfer_->expected.load(), kMaxReservation));
            body.insert(body.end(), bytes.begin(), bytes.end());
        }
        transfer_->received += bytes.size();
    }

    void Complete(int status) {
        // A reply such as a 404 page never replaces the file at the target path. Commit runs
        // before finished_ is set, because Fail ignores any reason that comes after it.
        if (file_ && status < 400 && !transfer_->cancelled) file_->Commit();
        transfer_->status = status;
        finished_ = true;
    }

    // Curl passes 1 as the item size, so the third argument is the byte count. An unknown length
    // comes as -1 and is stored as 0. Returning 0 for a non-empty piece makes curl break off the
    // transfer.
    static std::size_t OnData(char* data, std::size_t, std::size_t size, void* context) {
        Job& job = *static_cast<Job*>(context);
        curl_off_t length = 0;
        curl_easy_getinfo(job.easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        job.transfer_->expected = static_cast<std::uint64_t>(std::max<curl_off_t>(length, 0));
        job.Attempt([&] { job.Receive(AsBytes({data, size})); });
        return job.IsFinished() ? 0 : size;
    }

    static int OnProgress(void* context, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded) {
        Job& job = *static_cast<Job*>(context);
        // Curl also calls this while nothing moves, so only a changed total counts as activity:
        // 300 bytes down and 0 up, reported twice, leave the stall clock running.
        if (std::exchange(job.moved_, downloaded + uploaded) != downloaded + uploaded) {
            job.lastActivity_ = SteadyClock::now();
        }
        return 0;
    }

    InFlight inFlight_;
    std::shared_ptr<HttpTransfer> transfer_;
    // Read on the main thread, where the job is made.
    const std::string directHosts_ = DirectHosts();
    const std::string trustStore_ = Environment("SSL_CERT_FILE");
    std::optional<DraftFile> file_;
    CURLM* multi_ = nullptr;
    CURL* easy_ = nullptr;
    curl_slist* headers_ = nullptr;
    char errorText_[CURL_ERROR_SIZE] = {};
    curl_off_t moved_ = 0;
    SteadyClock::time_point started_ = SteadyClock::now();
    // Must stay declared after started_, from which it is initialized.
    SteadyClock::time_point lastActivity_ = started_;
    bool finished_ = false;
};

class Worker {
public:
    void Add(std::shared_ptr<HttpTransfer> transfer) {
        // Stop sets multi_ back to null, so a transfer added later starts a new thread; that is
        // why Start resets stopping_.
        if (!multi_) Start();
        {
            const std::lock_guard lock(mutex_);
            arrivals_.emplace_back(std::move(transfer));
        }
        Wake();
    }

    void Wake() {
        // Curl allows this call from another thread while the worker sits in the poll.
        if (multi_) curl_multi_wakeup(multi_);
    }

private:
    void Start() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        stopping_ = false;
        thread_ = std::thread([this] { Run(); });
        FrameLoop::AtShutdown([this] { Stop(); });
    }

    void Stop() {
        stopping_ = true;
        Wake();
        // The join comes before the cleanup because the jobs in Run are destroyed as it returns,
        // and they still need the multi handle. Jobs never picked up are destroyed next and report
        // an abort.
        thread_.join();
        arrivals_.clear();
        curl_multi_cleanup(std::exchange(multi_, nullptr));
    }

    void Run() {
        std::list<Job> jobs;
        while (!stopping_) {
            jobs.splice(jobs.end(), BeginArrivals());
            Advance();
            // Taken after Advance, so that no job's last activity lies later than this.
            const auto now = SteadyClock::now();
            for (Job& job : jobs) job.CheckTimeouts(now);
            // A cancelled job goes here as well, whether or not it was begun; its destructor then
            // reports the outcome.
            jobs.remove_if([](const Job& job) { return job.IsFinished(); });
            curl_multi_poll(multi_, nullptr, 0, jobs.empty() ? kIdlePollMilliseconds : kBusyPollMilliseconds, nullptr);
        }
    }

    std::list<Job> BeginArrivals() {
        std::list<Job> arrived;
        {
            const std::lock_guard lock(mutex_);
            // Swapping keeps the lock short: Begin may read whole local files, and Add on the main
            // thread must not wait for that.
            arrived.swap(arrivals_);
        }
        for (Job& job : arrived) {
            if (!job.IsFinished()) job.Begin(multi_);
        }
        return arrived;
    }

    void Advance() {
        int count = 0;
        curl_multi_perform(multi_, &count);
        while (const CURLMsg* message = curl_multi_info_read(multi_, &count)) {
            Job* job = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &job);
            job->End(message->data.result);
        }
    }

    CURLM* multi_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stopping_ = false;
    std::mutex mutex_;
    std::list<Job> arrivals_;
};

}  // namespace

void HttpWorker::Start(std::shared_ptr<HttpTransfer> transfer) {
    Immortal<Worker>().Add(std::move(transfer));
}

void HttpWorker::Cancel(HttpTransfer& transfer) {
    // Set before the wake-up, so that the woken loop finds it.
    transfer.cancelled = true;
    Immortal<Worker>().Wake();
}

bool HttpWorker::IsWebAddress(const std::string& url) {
    const std::string start = ToLower(url.substr(0, 8));
    if (!(start.starts_with("http://") || start == "https://") || url.find('\0') != url.npos) return false;
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
    return curl_url_set(parsed.get(), CURLUPART_URL, ReplaceAll(url, " ", "%20").c_str(), 0) == CURLUE_OK;
}

}  // namespace Vessa
