#pragma once
// "Scores per vraag": how the pupils did on each question of the test, one framed block per question in the order
// of the answer key: the question (for an imported test its text and answer text, otherwise its correct letters),
// its maximum, average, lowest and highest points, for an imported test its number and letters in every version,
// and the pupils with their points for it, their total and (imported tests) the version they made.
//
// A pupil's points for a question come from the row his own version gives the question. A pupil whose version
// does not hold the question has no points for it: his cell stays empty and he does not count in the figures;
// without any pupil with points the average, lowest and highest read "-".
#include "correction/reports/report_basis.h"

#include <QHash>

namespace mr::reports {

// The versions of an imported test as GetVersieVragen gives them.
struct VersionQuestions {
    VersionMap map;            // per key question its place in each version
    QStringList questionTexts; // one per entry of the map, in the map's order
    QStringList answerTexts;   // likewise
};

class ScoresPerQuestionPage : public ReportPage {
public:
    // `versions` is used only for a test with versions (the answer key's first VersieID is not "0").
    ScoresPerQuestionPage(ScoreAdministration administration, QList<ScorePupil> pupils, VersionQuestions versions);

    QString title() const override;

    // A text of at most `length` characters whole; a longer one cut to its first `length` characters, the cut
    // shortened to the part before its last blank when it holds one, and "..." appended.
    static QString shortened(const QString& text, int length);

protected:
    QList<StyleClass> styleClasses() const override;
    int styleIndent() const override { return 2; }
    void writeBody(common::html::Page& page) const override;

private:
    void writeQuestion(common::html::Page& page, int k) const;
    // The map's entry of key question k (from 0), found by its number; -1 when the map has none.
    int mapEntry(int k) const;
    // The points text of the pupil for key question k; false when his version gives the question no row.
    bool pupilPoints(const ScorePupil& pupil, int k, int entry, QString* points) const;
    QString maximumText(int k, int entry) const;
    QString versionName(const QString& versionID, int fallbackVersionPosition) const;

    ScoreAdministration m_administration;
    QList<ScorePupil> m_pupils;
    VersionQuestions m_versions;
    bool m_hasVersions = false;
    QHash<qint64, int> m_entryByNumber;        // key question number -> entry of the map
    QHash<QString, int> m_versionPositionByID; // VersieID -> version position (in the answer key and cmbVersies)
};

} // namespace mr::reports
