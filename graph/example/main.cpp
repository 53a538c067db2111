// Shows the example host's grading graph, or with --save FILE writes its bitmap and ends.
#include "graph/example/example_host.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    qograph::Qo_Graph* graph = qograph::createControl(QString::fromLatin1(qograph::ProgId));
    graph->resize(480, 320);
    qograph_example::ExampleHost host(graph);
    graph->loadProperties(qograph_example::ExampleHost::designProperties());
    host.windowLoaded();
    host.setMaximumScore(40);
    const QStringList args = app.arguments();
    // indexOf gives -1 when the flag is absent. Index 0 is the program name, so only a later
    // "--save" that has a following file name counts.
    const int save = int(args.indexOf(QStringLiteral("--save")));
    if (save > 0 && save + 1 < args.size()) {
        const int e = host.saveBitmap(args[save + 1]);
        QTextStream(stdout) << (e ? QStringLiteral("error %1\n").arg(e) : QStringLiteral("saved\n"));
        // The graph is deleted while host is still alive. host's QPointer then reads null, so its
        // destructor does not touch the freed control.
        delete graph;
        return e ? 1 : 0;
    }
    graph->show();
    const int rc = app.exec();
    delete graph;
    return rc;
}
