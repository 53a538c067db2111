#pragma once
// The selection viewer "Bekijk selectie": one selection with its expanded description and every question as a pane
// with its text and "Verwijder uit databank", "Voorbeeld" and "Details". The only place where a question is deleted
// from the bank.
//
// Openers show the window, call ShowSelectie with the selection's name (or showSelection with its position) and
// bring it to the front. Every activation shows the selection's current name; after a deletion the panes are built
// again, unless the selection was dropped or moved to another position, which closes the viewer.
#include "platform/widgets/windows.h"

#include <QString>

class QGroupBox;
class QPlainTextEdit;
class QScrollBar;

namespace zv {

class QuestionPanes;

class FrmBekijkSelectie : public plat::Form {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmBekijkSelectie";
    FrmBekijkSelectie();

    // Shows the selection of this name (the first that FindSelection finds); a name that no selection bears changes
    // nothing.
    void ShowSelectie(const QString& name);
    // Shows the selection at this position of Selections (the overview's choice, so that two selections that have
    // come to share a name are told apart); a position outside the list changes nothing.
    void showSelection(int index);

    void btVerwijderen_Click(int pane);
    void btVoorbeeld_Click(int pane);
    void btDetails_Click(int pane);

    // Read by tests.
    int ViewIndex() const { return m_viewIndex; }
    QString ViewedName() const { return m_viewedName; }
    QuestionPanes* panes() const { return m_panes; }

protected:
    void onLoad() override;
    void onActivate() override;

private:
    void showAt(int index, const QString& name);
    // Caption, frame caption and description from the selection at ViewIndex, under `name`.
    void showHeading(const QString& name);
    void ToonOpnieuw();
    void VerversVraagteksten();
    // Builds the panes of the selection at ViewIndex.
    void buildPanes();
    // The same once pending events have run (the window may close meanwhile: then nothing is built).
    void buildPanesAfterEvents();

    QGroupBox* Frame1;
    QPlainTextEdit* txtOmschrijving;
    QWidget* picVraagMask;
    QScrollBar* scrVraag;

    QuestionPanes* m_panes;
    int m_viewIndex = 0;
    QString m_viewedName;
    bool m_panesFresh = true;
};

} // namespace zv
