// The window's review of a folder of records: weiqi-tool's review of many records run as a
// process of its own (the window reaches engines only through the engine library's exports),
// its lines of progress and of each record read back as they come.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

class QProcess;

namespace weiqi {

class FolderReview final : public QObject {
  Q_OBJECT

 public:
  // A record of the run as the list shows it.
  struct Entry {
    QString input, output;  // paths
    QString text;           // its name and what became of it
    bool opens = false;     // whether `output` holds its review
  };

  // Starts `tool` reviewing `input` into `output` at once; `extra` are further options.
  FolderReview(const QString& tool, const QString& input, const QString& output,
               const QStringList& extra, QObject* parent = nullptr);
  // Stops the run; its engines go with it.
  ~FolderReview() override;

  void Stop();
  bool Running() const { return running_; }
  // Once it is over: 0 when every record was reviewed with a result for every position.
  int Status() const { return status_; }
  // "已复盘 3/12 局，局面 120/700，还要约 2 分钟", then the summary when it is over.
  const QString& ProgressText() const { return progress_; }
  const std::vector<Entry>& Entries() const { return entries_; }
  QString OutputFolder() const { return output_; }

 signals:
  void Changed();   // the progress or the list
  void Finished();  // the run is over: reviewed, stopped or refused

 private:
  void Process_ReadyRead();
  void Process_Finished(int code, bool crashed);
  void TakeLine(const QString& line);

  QProcess* process_;
  QByteArray pending_;
  QString progress_, output_;
  QStringList other_;  // what the tool said besides its progress lines
  std::vector<Entry> entries_;
  bool running_ = true, stopped_ = false;
  int status_ = -1;
};

}  // namespace weiqi
