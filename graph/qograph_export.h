#pragma once
// What the graph library shows to its hosts. The library is compiled with hidden visibility; only what carries
// QOGRAPH_EXPORT (the control, its dispatch interfaces, the text-measuring interface and the class registry)
// is in its dynamic symbol table. QOGRAPH_BUILD_LIBRARY is defined only while the library's own sources are
// compiled.
#include <QtCore/qcompilerdetection.h>

#if defined(QOGRAPH_BUILD_LIBRARY)
#define QOGRAPH_EXPORT Q_DECL_EXPORT
#else
#define QOGRAPH_EXPORT Q_DECL_IMPORT
#endif
