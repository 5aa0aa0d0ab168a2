#include "airport_db/qt_fetcher.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include "core/seqfile.h"

namespace zarn {

FetchReply QtFetcher::Get(const std::string &url, int timeout_ms) {
  FetchReply out;
  const QUrl qurl(QString::fromStdString(url));
  if (!qurl.isValid() || (qurl.scheme() != "http" && qurl.scheme() != "https"))
    return out;
  QNetworkAccessManager nam;
  QNetworkRequest request(qurl);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  QNetworkReply *reply = nam.get(request);
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 got, qint64) {
    // Nothing larger can be installed: the search would refuse to read it.
    if (got > kMaxProgramFileBytes)
      reply->abort();
  });
  // The time-out holds for the whole fetch, however slowly the bytes come.
  QTimer overall;
  overall.setSingleShot(true);
  QObject::connect(&overall, &QTimer::timeout, reply, &QNetworkReply::abort);
  overall.start(timeout_ms);
  if (!reply->isFinished())
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QByteArray body = reply->readAll();
  out.body.assign(body.constData(), static_cast<size_t>(body.size()));
  out.ok = reply->error() == QNetworkReply::NoError;
  // A 404 page still tells that the file is missing.
  if (!out.ok && out.status == 0)
    out.body.clear();
  reply->deleteLater();
  return out;
}

} // namespace zarn
