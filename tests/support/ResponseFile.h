#pragma once

// A response run's CSV file read back: its table, then its results and
// settings from the commented lines at its end.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

struct ResponseFile {
    std::vector<QList<QByteArray>> rows;              // cells of each row after the header
    std::map<std::string, QList<QByteArray>> results; // "Q" -> {"3.164", "0.001"}
    std::map<std::string, QByteArray> settings;       // "ustálení" -> "automaticky"

    // The cell of `column` in each row.
    static constexpr int kHz = 0, kGain = 3, kGainU = 4, kPhase = 5, kPhaseU = 6, kNote = 7;

    double result(const char* name, int field = 0) const {
        const auto found = results.find(name);
        EXPECT_NE(found, results.end()) << name;
        return found == results.end() ? NAN : found->second.value(field).toDouble();
    }
};

inline ResponseFile ReadResponseFile(const QString& path) {
    ResponseFile out;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QList<QByteArray> lines = file.readAll().split('\n');
    EXPECT_EQ(lines.value(0), QByteArray("f [Hz],UL [mV],UR [mV],zisk [dB],u(zisk) [dB],fáze "
                                         "[°],u(fáze) [°],poznámka"));
    EXPECT_TRUE(lines.last().isEmpty()); // every line ends with "\n"
    enum { Table, Results, Settings } part = Table;
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        if (line == "# výsledky") {
            part = Results;
            continue;
        }
        if (line == "# nastavení") {
            part = Settings;
            continue;
        }
        if (part == Table) {
            EXPECT_FALSE(line.startsWith('#')) << line.toStdString();
            out.rows.push_back(line.split(','));
            EXPECT_EQ(out.rows.back().size(), 8) << line.toStdString();
            continue;
        }
        EXPECT_TRUE(line.startsWith("# ")) << line.toStdString();
        QList<QByteArray> fields = line.mid(2).split(',');
        const std::string name = fields.takeFirst().toStdString();
        if (part == Results)
            out.results[name] = fields;
        else
            out.settings[name] = fields.join(',');
    }
    EXPECT_NE(part, Table) << "no results in " << path.toStdString();
    return out;
}
