#include "platform/core/item_list_interface.h"

#include <QCollator>
#include <QLocale>

namespace plat {

int compareListText(const QString& a, const QString& b)
{
    static QCollator* collator = [] {
        QLocale locale;
        // The plain C locale compares code points; the programs speak Dutch, so sort as Dutch then.
        if (locale.language() == QLocale::C)
            locale = QLocale(QLocale::Dutch, QLocale::Netherlands);
        auto* c = new QCollator(locale);
        c->setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator->compare(a, b);
}

} // namespace plat
