/*
 * Scans CSV files into an ImportScan and later adds their rows in one pass. A Scanner reads each
 * file twice, once to detect the encoding and once to check it, so progress counts twice each
 * file's size. Each row is checked with readRow, and its sameKey is compared with the stored
 * records' keys, which are loaded once per kind. Duplicates are remembered by line number.
 * importFiles accepts only a clean scan of files unchanged in size and time, takes a backup, then
 * lets Trap::AddRecords pull records from a RowSource that reads the same files again and skips
 * those duplicate lines.
 */
#include "RecordImport.h"

#include "BackupStore.h"
#include "ImportKinds.h"
#include "Trap.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <memory>

namespace recordimport {

namespace {

// The progress callback runs the event loop, so it is called only once every 512 rows rather than
// for each row.
constexpr int kRowsPerReport = 512;

// Addresses has no case of its own: it breaks out and falls to LoadNames.
std::unique_ptr<Recordset> loadStored(Trap& trap, RecordRules::Kind kind)
{
    switch (kind) {
    case RecordRules::Kind::Traps:
        return trap.LoadTraps();
    case RecordRules::Kind::Catches:
        return trap.LoadCatch();
    case RecordRules::Kind::FurSales:
        return trap.LoadPelts();
    case RecordRules::Kind::Addresses:
        break;
    }
    return trap.LoadNames();
}

// Fills the caller's ImportScan for one file after another, sharing the stored-key cache and the
// byte count across files.
class Scanner
{
public:
    Scanner(ImportScan& scan, const Progress& progress, qint64 total)
        : m_scan(scan), m_progress(progress), m_total(total)
    {
    }

    // Every problem is counted, but only the first kListedProblems (1000) are kept for the list;
    // clean() goes by the count.
    void problem(const QString& file, qint64 line, const QString& column, const QString& reason)
    {
        ++m_scan.problemCount;
        if (m_scan.problems.size() < ImportScan::kListedProblems)
            m_scan.problems.append({file, line, column, reason});
    }

    // False when the user stopped the reading.
    bool report(qint64 position)
    {
        // m_done holds the bytes of finished passes; position is how far the current reading pass
        // has come.
        if (m_progress && !m_progress(m_done + position, m_total)) {
            m_scan.cancelled = true;
            return false;
        }
        return true;
    }

    void scanFile(FileScan& file);

private:
    const QSet<QString>* stored(int kind, const QString& name);

    ImportScan& m_scan;
    const Progress& m_progress;
    qint64 m_total;
    qint64 m_done = 0;
    QHash<int, QSet<QString>> m_stored;
    Trap m_trap;
};

// The keys of a kind are built on first use and cached, so several files of one kind load the
// stored records once. A load failure is reported and not cached, so each later file of that kind
// tries again.
const QSet<QString>* Scanner::stored(int kind, const QString& name)
{
    auto known = m_stored.constFind(kind);
    if (known != m_stored.constEnd())
        return &*known;
    const RecordRules::Kind recordKind = kinds().at(kind).kind;
    std::unique_ptr<Recordset> records = loadStored(m_trap, recordKind);
    if (!records) {
        problem(name, 0, QString(),
                QStringLiteral("the stored %1 cannot be read to find duplicates").arg(kinds().at(kind).name));
        return nullptr;
    }
    QSet<QString> keys;
    for (records->MoveFirst(); !records->IsEOF(); records->MoveNext())
        keys.insert(storedKey(recordKind, *records));
    return &*m_stored.insert(kind, keys);
}

void Scanner::scanFile(FileScan& file)
{
    const QFileInfo info(file.path);
    const QString name = info.fileName();
    file.size = info.size();
    file.modified = info.lastModified();
    QFile device(file.path);
    if (!device.open(QIODevice::ReadOnly)) {
        problem(name, 0, QString(), QStringLiteral("the file cannot be read: ") + device.errorString());
        file.note = QStringLiteral("cannot be read");
        return;
    }
    // detect reads the file through once; that pass is counted as done here, and the seek rewinds
    // for the reading pass.
    file.encoding = CsvReader::detect(&device);
    m_done += file.size;
    if (!device.seek(0)) {
        problem(name, 0, QString(), QStringLiteral("the file cannot be read: ") + device.errorString());
        return;
    }
    if (file.encoding == CsvReader::Encoding::Windows1252)
        file.note = QStringLiteral("read as Windows-1252 text (it is not UTF-8)");
    CsvReader reader(&device, file.encoding);
    QStringList cells;
    qint64 line = 0;
    // No heading row: either a read error or an empty file. The reading pass is counted as done,
    // so the bar still reaches the total.
    if (!reader.next(cells, line)) {
        problem(name, 1, QString(),
                reader.problem().isEmpty() ? QStringLiteral("the file is empty") : reader.problem());
        m_done += file.size;
        return;
    }
    const FileLayout layout = recognise(cells);
    if (layout.kind < 0) {
        problem(name, line, QString(), expectedHeadings());
        file.note = QStringLiteral("kind not known");
        m_done += file.size;
        return;
    }
    file.kind = layout.kind;
    for (const QString& reason : layout.problems)
        problem(name, line, QString(), reason);
    // Null when the stored records could not be read; no duplicates are marked then, but the
    // problem already keeps the scan from being clean.
    const QSet<QString>* keys = stored(layout.kind, name);
    const RecordRules::Kind kind = kinds().at(layout.kind).kind;
    QVariantList values;
    QList<CellProblem> problems;
    qint64 rows = 0;
    while (reader.next(cells, line)) {
        ++rows;
        problems.clear();
        // Only rows without problems count as records; a duplicate is counted there too and also
        // listed by its line.
        if (readRow(layout, cells, values, problems)) {
            ++file.records;
            if (keys && keys->contains(sameKey(kind, values)))
                file.duplicates.insert(line);
        }
        for (const CellProblem& cell : std::as_const(problems))
            problem(name, line, cell.column, cell.reason);
        if (rows % kRowsPerReport == 0 && !report(reader.position()))
            return;
    }
    // A read error ends the loop early and is reported at the last line reached; otherwise zero
    // rows means only a heading row.
    if (!reader.problem().isEmpty())
        problem(name, line, QString(), reader.problem());
    else if (rows == 0)
        problem(name, 1, QString(), QStringLiteral("the file has no records below its heading row"));
    m_done += file.size;
    // Both passes are counted by now, so this moves the bar to the end of this file.
    report(0);
}

} // namespace

qint64 ImportScan::duplicateCount() const
{
    qint64 count = 0;
    for (const FileScan& file : files)
        count += file.duplicates.size();
    return count;
}

// Two files with 10 records and 3 duplicates each give 14 without duplicates and 20 with them.
qint64 ImportScan::toAdd(bool withDuplicates) const
{
    qint64 count = 0;
    for (const FileScan& file : files)
        count += file.records - (withDuplicates ? 0 : file.duplicates.size());
    return count;
}

ImportScan scanFiles(const QStringList& paths, const Progress& progress)
{
    ImportScan scan;
    qint64 total = 0;
    for (const QString& path : paths) {
        scan.files.append(FileScan{});
        scan.files.last().path = path;
        // Files of 1000 and 500 bytes give a total of 3000.
        total += 2 * QFileInfo(path).size(); // one pass to tell the text's encoding, one to read it
    }
    Scanner scanner(scan, progress, total);
    // After a cancel, the files not reached keep only their path and a kind of -1.
    for (FileScan& file : scan.files) {
        scanner.scanFile(file);
        if (scan.cancelled)
            break;
    }
    return scan;
}

namespace {

// Gives the component the rows of every file, one after the other, read again from the files.
class RowSource
{
public:
    RowSource(const ImportScan& scan, bool withDuplicates, const Progress& progress, ImportResult& result)
        : m_scan(scan), m_withDuplicates(withDuplicates), m_progress(progress), m_result(result),
          m_total(scan.toAdd(withDuplicates))
    {
    }

    // Record when `record` was filled, Done after the last file, and Abandon on a failure
    // (failure() is set) or on a stop (stopped() is true).
    corvane::BatchStep next(corvane::NewRecord& record);
    bool stopped() const { return m_stopped; }
    QString failure() const { return m_failure; }

private:
    corvane::BatchStep fail(const QString& why)
    {
        m_failure = why;
        return corvane::BatchStep::Abandon;
    }

    const ImportScan& m_scan;
    bool m_withDuplicates;
    const Progress& m_progress;
    ImportResult& m_result;
    qint64 m_total;
    qint64 m_added = 0;
    int m_file = -1;
    std::unique_ptr<QFile> m_device;
    std::unique_ptr<CsvReader> m_reader;
    FileLayout m_layout;
    QStringList m_cells;
    QVariantList m_values;
    QList<CellProblem> m_problems;
    bool m_stopped = false;
    QString m_failure;
};

corvane::BatchStep RowSource::next(corvane::NewRecord& record)
{
    for (;;) {
        // A null reader means the previous file is finished, so the next file is opened and its
        // heading row is read again.
        if (!m_reader) {
            if (++m_file >= m_scan.files.size())
                return corvane::BatchStep::Done;
            const FileScan& file = m_scan.files.at(m_file);
            m_device = std::make_unique<QFile>(file.path);
            if (!m_device->open(QIODevice::ReadOnly))
                return fail(QStringLiteral("%1 cannot be read: %2").arg(file.path, m_device->errorString()));
            m_reader = std::make_unique<CsvReader>(m_device.get(), file.encoding);
            qint64 line = 0;
            if (!m_reader->next(m_cells, line))
                return fail(QStringLiteral("%1 cannot be read again").arg(file.path));
            m_layout = recognise(m_cells);
            // The kind must match what the scan found; a mismatch means the file was edited after
            // the scan.
            if (m_layout.kind != file.kind)
                return fail(QStringLiteral("%1 has changed since it was read").arg(file.path));
        }
        const FileScan& file = m_scan.files.at(m_file);
        qint64 line = 0;
        // At the end of a file: a read problem abandons the whole add; otherwise the reader and
        // file are dropped and the loop opens the next file.
        if (!m_reader->next(m_cells, line)) {
            if (!m_reader->problem().isEmpty())
                return fail(file.path + QStringLiteral(": ") + m_reader->problem());
            m_reader.reset();
            m_device.reset();
            continue;
        }
        // The same file read with the same encoding gives the same line numbers the scan stored,
        // so duplicates are skipped by line.
        if (!m_withDuplicates && file.duplicates.contains(line))
            continue;
        m_problems.clear();
        // The scan was clean, so a row that fails now means the file has changed.
        if (!readRow(m_layout, m_cells, m_values, m_problems))
            return fail(QStringLiteral("%1 has changed since it was read (line %2)").arg(file.path).arg(line));
        toRecord(kinds().at(file.kind), m_values, record);
        ++m_result.added[file.kind];
        ++m_added;
        // The progress is reported on the first record and then every 512th (1, 512, 1024 …), in
        // records, against toAdd.
        if ((m_added == 1 || m_added % kRowsPerReport == 0) && m_progress && !m_progress(m_added, m_total)) {
            m_stopped = true;
            return corvane::BatchStep::Abandon;
        }
        return corvane::BatchStep::Record;
    }
}

} // namespace

ImportResult importFiles(const ImportScan& scan, bool withDuplicates, const Progress& progress)
{
    ImportResult result;
    if (!scan.clean()) {
        result.error = QStringLiteral("The files have problems; nothing can be imported until they are mended.");
        return result;
    }
    for (const FileScan& file : scan.files) {
        const QFileInfo info(file.path);
        // Size and time of last change must both match what the scan saw.
        if (!info.exists() || info.size() != file.size || info.lastModified() != file.modified) {
            result.error = QStringLiteral("%1 has changed since it was read. Choose it again.").arg(file.path);
            return result;
        }
    }
    durable::Outcome failure;
    // The backup comes before any change; an empty path means it failed and nothing is attempted.
    if (backup::takeBackup(true, &failure).isEmpty()) {
        result.error = QStringLiteral("No backup of the database could be made, so nothing was imported:\n")
            + failure.failureText();
        return result;
    }
    RowSource source(scan, withDuplicates, progress, result);
    Trap trap;
    QString why;
    // AddRecords pulls records through the lambda until it gets Done or Abandon; false means
    // nothing was added.
    const bool added = trap.AddRecords([&source](corvane::NewRecord& record) { return source.next(record); }, &why);
    if (added) {
        result.outcome = ImportResult::Outcome::Added;
        return result;
    }
    // The counts were kept as records were handed over; since nothing was stored, they go back to
    // zero.
    std::fill(std::begin(result.added), std::end(result.added), 0);
    if (source.stopped()) {
        result.outcome = ImportResult::Outcome::Cancelled;
        return result;
    }
    // The reader's own reason is preferred; AddRecords' reason is used only when the source did
    // not fail.
    result.error = source.failure().isEmpty() ? why : source.failure();
    return result;
}

QString importedText(const ImportResult& result)
{
    // added[] is indexed by kind in the order of kinds(): traps, catches, fur sales, addresses.
    return QStringLiteral("Imported %1 records: %2 traps, %3 catches, %4 fur sales, %5 addresses.")
        .arg(result.total())
        .arg(result.added[0])
        .arg(result.added[1])
        .arg(result.added[2])
        .arg(result.added[3]);
}

} // namespace recordimport
