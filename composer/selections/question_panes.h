#pragma once
// The question panes of the selection by hand and of the selection viewer: one pane per question of a selection,
// each with the label "Vraagtekst i", the question text (read-only) and its commands: the check box "Geselecteerd"
// with "Voorbeeld" and "Details" by hand, "Verwijder uit databank" with "Voorbeeld" and "Details" in the viewer.
//
// Panes stand 100 pixels apart (each 101 high, so neighbours share a border row) in a strip seen through a mask of
// three panes, which the scroll bar moves pane by pane. Only the panes in view have widgets: every pane's question,
// text and tick live here as plain data, so a selection of 10,000 questions opens and scrolls as fast as one of
// three. Pane numbers count from 0 here; the windows show them from 1.
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QScrollBar;
class QWidget;

namespace zv {

class PaneStrip;

class QuestionPanes : public QObject {
    Q_OBJECT
public:
    enum class Kind { Hand, View };

    // mask: the window's picVraagMask (it gets the strip picVragen); bar: its scrVraag.
    QuestionPanes(QWidget* mask, QScrollBar* bar, Kind kind);

    PaneStrip* strip() const { return m_strip; }

    // Shows these questions (all ticked), their texts read in a few bulk reads while the progress window shows
    // `title` and `message` and lets events run. Returns false when the loading was given up: `owner` closed
    // meanwhile, or another load or clear started (nothing of this object may be relied on then).
    bool load(const QList<qint32>& questionIDs, QWidget* owner, const QString& title, const QString& message);
    // The same keeping the ticks of the questions that were shown before (a new question is ticked).
    bool reload(const QList<qint32>& questionIDs, QWidget* owner, const QString& title, const QString& message);
    // Reads the texts of the questions shown again (a text changed in the editor); the ticks stay.
    void refreshTexts();
    // The same while the progress window shows; false when it was given up (as load).
    bool refreshTexts(QWidget* owner, const QString& title, const QString& message);
    // No panes.
    void clear();
    // True while a load reads its texts.
    bool loading() const { return m_loading; }

    int count() const { return int(m_ids.size()); }
    const QList<qint32>& questionIDs() const { return m_ids; }
    qint32 questionAt(int pane) const { return pane >= 0 && pane < m_ids.size() ? m_ids[pane] : 0; }
    QString textAt(int pane) const { return m_texts.value(questionAt(pane)); }

    // Ticks (by hand only).
    bool isTicked(int pane) const { return pane >= 0 && pane < m_ticked.size() && m_ticked[pane]; }
    // Changes one tick; ticked(pane, on) follows when it changed.
    void setTicked(int pane, bool on);
    // Every tick at once, without ticked() for each.
    void setAllTicked(bool on);
    int tickedCount() const;
    // The questions of the ticked panes, in pane order.
    QList<qint32> tickedQuestions() const;

    // The widget of a pane now in view (nullptr when it is out of view), and one of its controls by name
    // ("lblVraagtekst", "txtVraagtekst", "chkGeselecteerd", "btVerwijderen", "btVoorbeeld", "btDetails").
    QWidget* paneWidget(int pane) const;
    QWidget* paneControl(int pane, const QString& name) const;

signals:
    void ticked(int pane, bool on);
    void previewClicked(int pane);
    void detailsClicked(int pane);
    void deleteClicked(int pane);

private:
    QWidget* makePane(QWidget* strip);
    void bindPane(QWidget* pane, int index);
    bool readTexts(QWidget* owner, const QString& title, const QString& message);

    Kind m_kind;
    PaneStrip* m_strip;
    QList<qint32> m_ids;
    QHash<qint32, QString> m_texts;
    QList<bool> m_ticked;
    int m_generation = 0;
    bool m_loading = false;
    bool m_binding = false;
};

} // namespace zv
