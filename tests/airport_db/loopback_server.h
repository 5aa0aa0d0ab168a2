#pragma once
// A small HTTP server on 127.0.0.1 for the update tests: canned answers by
// path, one connection at a time, on a thread of its own that ends with the
// server. Nothing leaves the machine.

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace zarn::testing {

class LoopbackServer {
public:
  enum class Mode {
    Answer, ///< send the raw answer, then close
    Silent, ///< read the request and never answer
    Hangup, ///< close without a byte
    Drip,   ///< send the raw answer one byte every 0.1 s, as a slow server does
  };
  struct Route {
    Mode mode = Mode::Answer;
    std::string raw; ///< the whole HTTP answer, head and body
  };

  LoopbackServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr *>(&a), sizeof a);
    ::listen(fd_, 8);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr *>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackServer() {
    stop_ = true;
    thread_.join();
    ::close(fd_);
  }
  LoopbackServer(const LoopbackServer &) = delete;
  LoopbackServer &operator=(const LoopbackServer &) = delete;

  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }

  void Set(const std::string &path, Route r) {
    std::lock_guard<std::mutex> lock(m_);
    routes_[path] = std::move(r);
  }
  /// A complete 200 answer with this body.
  void File(const std::string &path, const std::string &body) {
    Set(path, {Mode::Answer, Head(200, "OK", body.size()) + body});
  }
  static std::string Head(int status, const char *reason, size_t length) {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason +
           "\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
           std::to_string(length) + "\r\nConnection: close\r\n\r\n";
  }
  int Requests() const { return requests_; }

private:
  // Every wait is bounded, so the thread ends soon after `stop_`.
  bool Readable(int fd) {
    while (!stop_) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 20) > 0)
        return true;
    }
    return false;
  }
  void Serve() {
    while (Readable(fd_)) {
      const int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0)
        continue;
      std::string request;
      char buf[4096];
      while (request.find("\r\n\r\n") == std::string::npos && Readable(c)) {
        const ssize_t n = ::read(c, buf, sizeof buf);
        if (n <= 0)
          break;
        request.append(buf, static_cast<size_t>(n));
      }
      ++requests_;
      const size_t sp = request.find(' ');
      const std::string path =
          sp == std::string::npos ? "" : request.substr(sp + 1, request.find(' ', sp + 1) - sp - 1);
      Route r;
      {
        std::lock_guard<std::mutex> lock(m_);
        auto it = routes_.find(path);
        r = it != routes_.end() ? it->second
                                : Route{Mode::Answer, Head(404, "Not Found", 9) + "Not Found"};
      }
      if (r.mode == Mode::Answer)
        for (size_t done = 0; done < r.raw.size();) {
          const ssize_t n = ::send(c, r.raw.data() + done, r.raw.size() - done, MSG_NOSIGNAL);
          if (n <= 0)
            break;
          done += static_cast<size_t>(n);
        }
      else if (r.mode == Mode::Drip)
        // Ends when the client gives up (the send fails) or the server stops.
        for (size_t done = 0; done < r.raw.size() && !stop_; ++done) {
          if (::send(c, r.raw.data() + done, 1, MSG_NOSIGNAL) != 1)
            break;
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
      else if (r.mode == Mode::Silent)
        while (Readable(c) && ::read(c, buf, sizeof buf) > 0) {
        }
      ::close(c);
    }
  }

  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::mutex m_;
  std::map<std::string, Route> routes_;
  std::thread thread_;
};

} // namespace zarn::testing
