// The question-bank store, the page writer and the question windows on a bank of 10,000 questions: opening the
// bank with its caches, reading every question, saving a question, writing a page of 100 questions, and opening
// the question editor and the question viewer on a question (offscreen).
//
//   build/bench/zv_store_bench [--benchmark_filter=...]
#include "common/program_context.h"
#include "common/shared_windows.h"
#include "composer/bank/bank_windows.h"
#include "composer/bank/frm_bekijk_vraag.h"
#include "composer/bank/frm_vraag.h"
#include "composer/bank/pane_strip.h"
#include "composer/store/caches.h"
#include "composer/store/catalogue_store.h"
#include "composer/store/question_bank.h"
#include "composer/store/question_store.h"
#include "composer/store/exam_store.h"
#include "composer/exam/html.h"
#include "platform/dao/dao.h"
#include "platform/core/events.h"
#include "platform/core/files.h"
#include "platform/widgets/windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int QuestionCount = 10000;
constexpr int TopicCount = 40;
constexpr int GroupCount = 12;
constexpr int PictureCount = 25;

QTemporaryDir* root = nullptr;
QString bankPath;
int pageSelection = -1;
QList<qint32> allIDs;

bool check(int result, const char* what)
{
    if (result != 0)
        std::fprintf(stderr, "%s failed: %d\n", what, result);
    return result == 0;
}

bool buildBank()
{
    const QString data = root->path() + "/data";
    QDir().mkpath(data);
    QDir().mkpath(root->path() + "/tmp");
    qputenv("TMPDIR", QFile::encodeName(root->path() + "/tmp"));
    qputenv("ZOLVANO_CONFIG_DIR", QFile::encodeName(root->path() + "/config"));
    qputenv("ZOLVANO_DATA_DIR", QFile::encodeName(data));
    bankPath = data + "/bank.kwb";
    if (!check(plat::copyReplace(QStringLiteral(ZV_TEMPLATE), bankPath), "copying zv.dll"))
        return false;
    plat::clearReadOnly(bankPath);

    common::program().ProgramName = QStringLiteral("Zolvano");
    common::program().PrintFont = QFont(QStringLiteral("Arial"), 12);
    if (!check(zv::OpenQuestionBank(bankPath), "opening the bank"))
        return false;
    zv::loadBankCaches(QString());

    auto& db = zv::CurrentDatabase();
    plat::dao::Transaction tx(db);
    for (int i = 0; i < TopicCount; ++i) {
        zv::Category c{0, QStringLiteral("Onderwerp %1").arg(i), QStringLiteral("omschrijving")};
        if (!check(zv::SaveTopic(c, true), "saving a subject"))
            return false;
    }
    for (int i = 0; i < GroupCount; ++i) {
        zv::Category c{0, QStringLiteral("Klas %1").arg(i), QString()};
        if (!check(zv::SaveGroup(c, true), "saving a group"))
            return false;
    }
    QList<qint32> pictures;
    for (int i = 0; i < PictureCount; ++i) {
        QImage image(120 + i, 80, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const QString path = data + QStringLiteral("/plaatje%1.png").arg(i);
        image.save(path);
        if (!check(zv::SavePicture(0, QStringLiteral("Plaatje %1").arg(i), path, QString(), 100), "saving a picture"))
            return false;
        pictures.append(qint32(db.lastInsertId()));
    }
    for (int i = 0; i < QuestionCount; ++i) {
        zv::Question q;
        q.QuestionText = QStringLiteral("Vraag %1: wat is de uitkomst van deze berekening?\r\nLicht je antwoord toe.").arg(i);
        q.Remark = QStringLiteral("opmerking");
        q.Open = i % 4 == 0;
        if (q.Open) {
            q.Items = {{QStringLiteral("Het modelantwoord van vraag %1.").arg(i), true}};
        } else {
            for (int k = 0; k < 4; ++k)
                q.Items.append({QStringLiteral("Antwoord %1 op vraag %2").arg(k + 1).arg(i), k == i % 4});
        }
        q.Topics = {zv::TopicCache[i % TopicCount].ID, zv::TopicCache[(i * 7) % TopicCount].ID};
        q.Groups = {{zv::GroupCache[i % GroupCount].ID, quint8(1 + i % 3)}};
        if (i % 10 == 0) {
            q.HasPictures = true;
            q.Pictures = {pictures[i % PictureCount]};
        }
        if (!check(zv::SaveQuestion(q, true), "saving a question"))
            return false;
    }
    allIDs = zv::Selections[0].QuestionIDs;
    for (int d = 0; d < 20; ++d) {
        zv::TestDef design;
        design.TestName = QStringLiteral("Toets %1").arg(d);
        design.Title = QStringLiteral("Proefwerk");
        for (int k = 0; k < 40; ++k)
            design.Questions.append({allIDs[(d * 400 + k * 9) % QuestionCount], k % 5 == 0});
        if (!check(zv::SaveTestDef(design, true), "saving a design"))
            return false;
    }
    zv::CurrentProfile = {QStringLiteral("Proefwerk"), 2, QStringLiteral("Vraag "), QString(), 0, QString(),
                          QStringLiteral(".  ")};
    if (!check(zv::SaveCurrentProfile(), "saving a profile"))
        return false;
    return check(tx.commit(), "committing the bank");
}

void BM_OpenBankWithCaches(benchmark::State& state)
{
    for (auto _ : state) {
        zv::CloseDatabase();
        if (zv::OpenQuestionBank(bankPath) != 0) {
            state.SkipWithError("open failed");
            break;
        }
        zv::loadBankCaches(QStringLiteral("Proefwerk"));
    }
    state.counters["questions"] = double(zv::Selections[0].Count);
    state.counters["designs"] = double(zv::TestDefCache.size());
}

void BM_ReadEveryQuestion(benchmark::State& state)
{
    for (auto _ : state) {
        const auto questions = zv::getQuestions(allIDs);
        if (questions.size() != QuestionCount)
            state.SkipWithError("questions missing");
        benchmark::DoNotOptimize(questions);
    }
}

void BM_ReadQuestionOneByOne(benchmark::State& state)
{
    qsizetype i = 0;
    for (auto _ : state) {
        zv::Question q;
        zv::GetQuestion(allIDs[i++ % allIDs.size()], q);
        benchmark::DoNotOptimize(q);
    }
}

void BM_SaveChangedQuestion(benchmark::State& state)
{
    zv::Question q;
    zv::GetQuestion(allIDs[1], q);
    int n = 0;
    for (auto _ : state) {
        q.QuestionText = QStringLiteral("Veranderde vraag %1").arg(n++);
        if (zv::SaveQuestion(q, false) != 0)
            state.SkipWithError("save failed");
    }
}

void BM_SaveNewQuestion(benchmark::State& state)
{
    zv::Question q;
    zv::GetQuestion(allIDs[2], q);
    for (auto _ : state) {
        zv::Question fresh = q;
        if (zv::SaveQuestion(fresh, true) != 0)
            state.SkipWithError("save failed");
        state.PauseTiming();
        zv::DeleteQuestion(fresh.QuestionID);
        state.ResumeTiming();
    }
}

void BM_WritePageOf100Questions(benchmark::State& state)
{
    if (pageSelection < 0) {
        zv::Selection s;
        s.Name = QStringLiteral("Honderd");
        for (int k = 0; k < 100; ++k)
            s.QuestionIDs.append(allIDs[k * 97 % allIDs.size()]);
        s.Count = int(s.QuestionIDs.size());
        zv::AddSelection(s);
        pageSelection = int(zv::Selections.size() - 1);
    }
    for (auto _ : state) {
        const QString path = zv::OpenHTMLFile();
        zv::WriteHTMLHead(QStringLiteral("Honderd vragen"));
        zv::WriteSelectionHTML(pageSelection);
        zv::WriteHTMLTail();
        if (zv::CloseHTMLFile() != 0)
            state.SkipWithError("page not written");
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
    }
}

void closeWindow(const char* name)
{
    plat::unloadWindow(QString::fromLatin1(name));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A closed question with four items, two subjects and a group, one in ten with a picture.
qint32 questionAt(qsizetype n)
{
    return allIDs[(n * 37 + 1) % allIDs.size()];
}

void BM_OpenEditorOnAQuestion(benchmark::State& state)
{
    qsizetype n = 0;
    for (auto _ : state) {
        auto* editor = qobject_cast<zv::FrmVraag*>(plat::showWindow(QStringLiteral("frmVraag")));
        editor->BewerkVraag(questionAt(n++));
        plat::pumpEvents(); // its activation renews the lists
        if (editor->AnswerCount() < 1)
            state.SkipWithError("no answer blocks");
        state.PauseTiming();
        closeWindow("frmVraag");
        state.ResumeTiming();
    }
}

void BM_OpenViewerOnAQuestion(benchmark::State& state)
{
    qsizetype n = 0;
    for (auto _ : state) {
        auto* viewer = qobject_cast<zv::FrmBekijkVraag*>(plat::showWindow(QStringLiteral("frmBekijkVraag")));
        viewer->BekijkVraag(questionAt(n++));
        plat::pumpEvents();
        state.PauseTiming();
        closeWindow("frmBekijkVraag");
        state.ResumeTiming();
    }
}

void BM_ViewerStepsToTheNextQuestion(benchmark::State& state)
{
    auto* viewer = qobject_cast<zv::FrmBekijkVraag*>(plat::showWindow(QStringLiteral("frmBekijkVraag")));
    viewer->BekijkVraag(allIDs[0]);
    plat::pumpEvents();
    for (auto _ : state) {
        if (viewer->shownQuestion() == allIDs.last())
            viewer->BekijkVraag(allIDs[0]);
        viewer->btNext_Click();
    }
    closeWindow("frmBekijkVraag");
}

// A strip of 10,000 question panes (100 pixels apart, three in view) made and scrolled through: only the panes in
// view get widgets.
void BM_PaneStripOfTenThousandPanes(benchmark::State& state)
{
    for (auto _ : state) {
        QWidget window;
        auto* mask = new QWidget(&window);
        mask->setGeometry(8, 16, 417, 301);
        auto* bar = new QScrollBar(&window);
        bar->setGeometry(425, 16, 17, 301);
        zv::PaneStrip::Geometry g;
        g.pitch = 100;
        g.tail = 1;
        g.smallChange = 100;
        g.largeChange = 300;
        g.glideStep = 10;
        auto* strip = new zv::PaneStrip(mask, bar, QStringLiteral("picVragen"), g, zv::PaneStrip::Panes::InView);
        QList<bool> ticked(QuestionCount, true);
        strip->setPaneFactory(
            [](QWidget* parent) {
                auto* pane = new QWidget(parent);
                pane->resize(417, 101);
                new QLabel(pane);
                new QCheckBox(QStringLiteral("Geselecteerd"), pane);
                return pane;
            },
            [&ticked](QWidget* pane, int i) {
                pane->findChild<QLabel*>()->setText(QStringLiteral("Vraagtekst %1").arg(i + 1));
                pane->findChild<QCheckBox*>()->setChecked(ticked[i]);
            });
        window.show();
        strip->setCount(QuestionCount);
        for (int k = 0; k < 100; ++k)
            strip->setValue(strip->value() + 300); // a hundred pages down
        strip->scrollToPane(QuestionCount - 3);
        if (strip->boundPanes().size() > 4)
            state.SkipWithError("more panes than in view have widgets");
    }
}

BENCHMARK(BM_OpenBankWithCaches)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEveryQuestion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadQuestionOneByOne)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveChangedQuestion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveNewQuestion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritePageOf100Questions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenEditorOnAQuestion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenViewerOnAQuestion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewerStepsToTheNextQuestion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaneStripOfTenThousandPanes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    root = &dir;
    if (!buildBank())
        return 1;
    plat::MdiMainWindow main(QStringLiteral("frmZV"));
    main.resize(1200, 900);
    main.show();
    common::registerSharedWindows();
    zv::registerBankWindows({});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    plat::windows().reset();
    zv::CloseDatabase();
    return 0;
}
