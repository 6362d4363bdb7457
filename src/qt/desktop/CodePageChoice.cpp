#include "qt/desktop/CodePageChoice.h"

#include <QSettings>

#include "platform/CodePage.h"
#include "qt/desktop/Translation.h"

namespace qtfront {

namespace {

const char kSettingsKey[] = "ansiCodePage";

QSettings Settings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("bitwright"),
                     QStringLiteral("bitwright"));
}

}  // namespace

const std::vector<AnsiCodePage>& AnsiCodePages() {
    static const std::vector<AnsiCodePage> pages{
        {874, "泰文"},         {932, "日文 (Shift-JIS)"}, {936, "简体中文 (GBK)"}, {949, "韩文"},
        {950, "繁体中文 (Big5)"}, {1250, "中欧"},          {1251, "西里尔文"},      {1252, "西欧"},
        {1253, "希腊文"},       {1254, "土耳其文"},       {1255, "希伯来文"},      {1256, "阿拉伯文"},
        {1257, "波罗的海文"},   {1258, "越南文"},
    };
    return pages;
}

QString CodePageTitle(unsigned codePage) {
    for (const AnsiCodePage& page : AnsiCodePages())
        if (page.number == codePage)
            return QStringLiteral("%1 %2").arg(codePage).arg(UiText(QString::fromUtf8(page.name)));
    return QString::number(codePage);
}

std::optional<unsigned> SavedAnsiCodePage() {
    const QSettings settings = Settings();
    const QVariant value = settings.value(QLatin1String(kSettingsKey));
    if (!value.isValid()) return std::nullopt;
    bool ok = false;
    const unsigned codePage = value.toUInt(&ok);
    if (ok && platform::IsCodePageKnown(codePage)) return codePage;
    // A person who edited the file wants to hear why it had no effect.
    qWarning("bitwright: %s",
             qPrintable(UiText(QStringLiteral("忽略了 %1 中的 %2=%3：不是认识的代码页"))
                            .arg(settings.fileName(), QLatin1String(kSettingsKey), value.toString())));
    return std::nullopt;
}

void SaveAnsiCodePage(unsigned codePage) { Settings().setValue(QLatin1String(kSettingsKey), codePage); }

}  // namespace qtfront
