#include "app/controller/folder_review.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <cmath>

namespace weiqi {
namespace {

QString TimeLeft(const QString& seconds) {
  bool ok = false;
  const double s = seconds.toDouble(&ok);
  if (!ok) return {};
  if (s < 60) return FolderReview::tr("，还要不到 1 分钟");
  return FolderReview::tr("，还要约 %1 分钟").arg(std::lround(s / 60));
}

}  // namespace

FolderReview::FolderReview(const QString& tool, const QString& input, const QString& output,
                           const QStringList& extra, QObject* parent)
    : QObject(parent), process_(new QProcess(this)), output_(output) {
  progress_ = tr("正在找棋谱…");
  connect(process_, &QProcess::readyReadStandardError, this, &FolderReview::Process_ReadyRead);
  connect(process_, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
    Process_Finished(code, status == QProcess::CrashExit);
  });
  connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
    if (e == QProcess::FailedToStart) Process_Finished(-1, true);
  });
  process_->start(tool, QStringList{QStringLiteral("review"), input, QStringLiteral("-o"), output,
                                    QStringLiteral("--progress-lines")} +
                            extra);
}

FolderReview::~FolderReview() {
  disconnect(process_, nullptr, this, nullptr);
  if (process_->state() != QProcess::NotRunning) {
    process_->terminate();
    if (!process_->waitForFinished(3000)) {
      process_->kill();
      process_->waitForFinished(3000);
    }
  }
}

void FolderReview::Stop() {
  if (!running_ || stopped_) return;
  stopped_ = true;
  // weiqi-tool drops the records it is on, lets their locks go and sums up; each reviewed file
  // is whole or not there.
  process_->terminate();
  progress_ = tr("正在停止…");
  emit Changed();
}

void FolderReview::Process_ReadyRead() {
  pending_ += process_->readAllStandardError();
  for (qsizetype end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n')) {
    const QString line = QString::fromUtf8(pending_.left(end));
    pending_.remove(0, end + 1);
    TakeLine(line);
  }
}

void FolderReview::TakeLine(const QString& line) {
  const QStringList f = line.split(QLatin1Char('\t'));
  if (f.size() == 6 && f[0] == QLatin1String("progress")) {
    if (stopped_) return;
    progress_ = tr("已复盘 %1/%2 局，局面 %3/%4").arg(f[1], f[2], f[3], f[4]) + TimeLeft(f[5]);
    emit Changed();
    return;
  }
  if (f.size() != 8 || f[0] != QLatin1String("record")) {
    if (!line.trimmed().isEmpty()) other_ << line.trimmed();
    return;
  }
  Entry e;
  e.input = f[5];
  e.output = f[6];
  const QString name = QDir::toNativeSeparators(e.input);
  const QString mistakes = tr("失着 黑 %1 个，白 %2 个").arg(f[2], f[3]);
  if (f[1] == QLatin1String("reviewed")) {
    e.text = tr("%1：%2").arg(name, mistakes);
    e.opens = true;
  } else if (f[1] == QLatin1String("earlier")) {
    e.text = tr("%1：早已复盘，%2").arg(name, mistakes);
    e.opens = true;
  } else if (f[1] == QLatin1String("failed")) {
    e.text = tr("%1：没有复盘完：%2").arg(name, f[7]);
    // A record with positions without a result is written all the same.
    e.opens = f[4].toInt() > 0 && QFileInfo::exists(e.output);
  } else {
    e.text = tr("%1：已停止").arg(name);
  }
  entries_.push_back(std::move(e));
  emit Changed();
}

void FolderReview::Process_Finished(int code, bool crashed) {
  if (!running_) return;
  Process_ReadyRead();
  if (!pending_.isEmpty()) TakeLine(QString::fromUtf8(pending_));
  pending_.clear();
  running_ = false;
  status_ = crashed ? -1 : code;
  QString summary = QString::fromUtf8(process_->readAllStandardOutput()).trimmed();
  if (summary.isEmpty()) summary = other_.join(QLatin1Char('\n'));
  if (summary.isEmpty() && process_->error() == QProcess::FailedToStart)
    summary = tr("无法启动 %1：%2").arg(process_->program(), process_->errorString());
  progress_ =
      stopped_ ? (summary.isEmpty() ? tr("已停止。") : tr("已停止。\n%1").arg(summary)) : summary;
  emit Changed();
  emit Finished();
}

}  // namespace weiqi
