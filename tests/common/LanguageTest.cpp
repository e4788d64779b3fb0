// The interface language: which one is chosen (the environment, the
// settings' choice, the system locale), the English translation built into
// the program and Czech left exactly as written.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "common/UnitLanguage.h"

namespace mlb {
namespace {

TEST(Language, ChoiceByEnvironmentSettingAndLocale) {
  struct Case {
    const char* env;
    int setting;
    const char* locale;
    TLanguage expected;
  };
  const Case cases[] = {
      {"", 0, "cs_CZ", lgCzech},     {"", 0, "C", lgCzech},         {"", 0, "POSIX", lgCzech},
      {"", 0, "", lgCzech},          {"", 0, "C.UTF-8", lgCzech},   {"", 0, "en_GB", lgEnglish},
      {"", 0, "de_DE", lgEnglish},   {"", 0, "sk_SK", lgEnglish},   {"", 1, "en_US", lgCzech},
      {"", 2, "cs_CZ", lgEnglish},   {"en", 1, "cs_CZ", lgEnglish}, {"cs", 2, "en_US", lgCzech},
      {"EN", 0, "cs_CZ", lgEnglish}, {"fr", 0, "cs_CZ", lgCzech},   {"", 7, "cs_CZ", lgCzech},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseLanguage(QString::fromUtf8(c.env), c.setting, QString::fromUtf8(c.locale)),
              c.expected)
        << c.env << " " << c.setting << " " << c.locale;
}

TEST(Language, EnglishIsBuiltInAndCzechStaysAsWritten) {
  ASSERT_TRUE(InstallLanguage(lgEnglish));
  EXPECT_EQ(CurrentLanguage(), lgEnglish);
  EXPECT_EQ(Tr("Zobrazení"), QStringLiteral("View"));
  EXPECT_EQ(Tr("Model „%1“ nelze proložit."), QStringLiteral("The model \"%1\" cannot be fitted."));
  EXPECT_EQ(Tr("x-ová souřadnice"), QStringLiteral("x-coordinate"));
  // Back to Czech: the source texts byte for byte, and Qt's dialogs Czech.
  ASSERT_TRUE(InstallLanguage(lgCzech));
  EXPECT_EQ(Tr("Zobrazení"), QString::fromUtf8("Zobrazení"));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8("Zrušit"));
}

}  // namespace
}  // namespace mlb
