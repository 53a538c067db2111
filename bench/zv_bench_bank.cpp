/*
 * Builds the benchmark bank in a fresh temporary folder and leaves it open as the current
 * database. It points the process's temporary, config and data directories into that folder
 * through environment variables, copies the template bank there and opens it, then adds subjects,
 * groups, pictures, questions, designs and the current profile inside one transaction. Every step
 * goes through check, and the first failure returns false. ZvBenchRun calls
 * preferOffscreenPlatform before its QApplication member is constructed, then builds the bank and
 * records the outcome in built.
 */
#include "zv_bench_bank.h"

#include "bench_helpers.h"
#include "common/program_context.h"
#include "composer/store/caches.h"
#include "composer/store/catalogue_store.h"
#include "composer/store/exam_store.h"
#include "composer/store/question_bank.h"
#include "composer/store/question_store.h"
#include "platform/core/files.h"
#include "platform/dao/dao.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace {

// Sizes of the bank. Questions pick their subject, group and picture by index modulo these counts,
// so question 45 gets subject 45 % 40 = 5.
constexpr int TopicCount = 40;
constexpr int GroupCount = 12;
constexpr int PictureCount = 25;

} // namespace

namespace {

// Lets preferOffscreenPlatform run inside the member initializer, before app is constructed. argc
// is handed through by reference because QApplication keeps an int&.
int& withPreferredPlatform(int& argc)
{
    preferOffscreenPlatform();
    return argc;
}

} // namespace

ZvBenchRun::ZvBenchRun(int& argc, char** argv) : app(withPreferredPlatform(argc), argv)
{
    // The benchmark mains check built before running anything on the bank.
    built = buildBenchBank(bank);
}

bool buildBenchBank(BenchBank& bank)
{
    QTemporaryDir* root = &bank.root;
    const QString data = root->path() + "/data";
    QDir().mkpath(data);
    QDir().mkpath(root->path() + "/tmp");
    // Set before the bank is opened and its caches loaded, so code that reads these variables from
    // here on gets paths inside the temporary folder.
    qputenv("TMPDIR", QFile::encodeName(root->path() + "/tmp"));
    qputenv("ZOLVANO_CONFIG_DIR", QFile::encodeName(root->path() + "/config"));
    qputenv("ZOLVANO_DATA_DIR", QFile::encodeName(data));
    bank.path = data + "/bank.kwb";
    const QString& bankPath = bank.path;
    if (!check(plat::copyReplace(QStringLiteral(ZV_TEMPLATE), bankPath), "copying zv.dll"))
        return false;
    plat::clearReadOnly(bankPath);

    // Set before the bank opens, matching the program context the header names for a ZV start.
    common::program().ProgramName = QStringLiteral("Zolvano");
    common::program().PrintFont = QFont(QStringLiteral("Arial"), 12);
    if (!check(zv::OpenQuestionBank(bankPath), "opening the bank"))
        return false;
    // The loops below index TopicCache and GroupCache up to TopicCount and GroupCount, so both
    // caches must hold the saved subjects and groups by then.
    zv::loadBankCaches(QString());

    auto& db = zv::CurrentDatabase();
    // All saves share this transaction. Only the commit on the last line decides whether built
    // becomes true.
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
        // Each picture is one pixel wider than the previous one (120 to 144), so no two image
        // files are the same.
        QImage image(120 + i, 80, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const QString path = data + QStringLiteral("/plaatje%1.png").arg(i);
        image.save(path);
        if (!check(zv::SavePicture(0, QStringLiteral("Plaatje %1").arg(i), path, QString(), 100), "saving a picture"))
            return false;
        // The new picture's ID is taken from the database's last insert, read right after its
        // save.
        pictures.append(qint32(db.lastInsertId()));
    }
    for (int i = 0; i < QuestionCount; ++i) {
        zv::Question q;
        q.QuestionText =
            QStringLiteral("Vraag %1: wat is de uitkomst van deze berekening?\r\nLicht je antwoord toe.").arg(i);
        q.Remark = QStringLiteral("opmerking");
        // Every fourth question (i = 0, 4, 8, …) is open with a single model answer. The others
        // get four items with exactly one correct, item k where k == i % 4. For question 5 that is
        // the second item.
        q.Open = i % 4 == 0;
        if (q.Open) {
            q.Items = {{QStringLiteral("Het modelantwoord van vraag %1.").arg(i), true}};
        } else {
            for (int k = 0; k < 4; ++k)
                q.Items.append({QStringLiteral("Antwoord %1 op vraag %2").arg(k + 1).arg(i), k == i % 4});
        }
        // Two subjects per question, i % 40 and i * 7 % 40. Question 3 gets subjects 3 and 21.
        q.Topics = {zv::TopicCache[i % TopicCount].ID, zv::TopicCache[(i * 7) % TopicCount].ID};
        // One group per question, with the level cycling 1 to 3. Question 4 goes to group 4 at
        // level 2.
        q.Groups = {{zv::GroupCache[i % GroupCount].ID, quint8(1 + i % 3)}};
        // Every tenth question gets one picture, pictures[i % 25]. Question 30 gets pictures[5].
        if (i % 10 == 0) {
            q.HasPictures = true;
            q.Pictures = {pictures[i % PictureCount]};
        }
        if (!check(zv::SaveQuestion(q, true), "saving a question"))
            return false;
    }
    // Selections[0], read after all saves, is taken as every question. Later benches expect
    // QuestionCount entries here.
    bank.questionIDs = zv::Selections[0].QuestionIDs;
    const QList<qint32>& allIDs = bank.questionIDs;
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
