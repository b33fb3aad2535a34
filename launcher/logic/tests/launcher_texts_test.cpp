// The launcher's texts are exactly these code page 936 bytes. The expected bytes were taken
// from the texts as written for the users (UTF-8) by a converter of its own, not from our
// sources, so a wrong character, stop, blank or line break shows up here.
#include "launcher/logic/launcher_texts.h"

#include "core/tests/hex_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace tollex::launcher {
namespace {

using tollex::testing::HexBytes;

std::vector<std::string_view> Paragraphs(std::string_view text) {
    std::vector<std::string_view> out;
    for (;;) {
        const std::size_t at = text.find("\r\n\r\n");
        out.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return out;
        text.remove_prefix(at + 4);
    }
}

TEST(LauncherTexts, ShortTextsAreTheirGbkBytes) {
    struct Case {
        std::string_view text;
        const char* hex;
    };
    const Case cases[] = {
        {kMainCaption, "54 6F 6C 6C 65 78 20 20 B2 E2 CA D4 B0 E6 31 2E 32"},
        {kFrame1Caption, "CD AC B2 BD C2 BC D2 F4 B1 CA CA B1 D6 D3 B9 A4 BE DF"},
        {kFrame2Caption, "D0 DE B8 C4 D2 D1 B1 A3 B4 E6 B5 C4 C2 BC D2 F4 CE C4 BC FE CA B1 BC E4"},
        {kTickoraCaption, "C9 E8 D6 C3 C2 BC D2 F4 B1 CA CA B1 D6 D3"},
        {kMdftimeCaption, "D0 DE B8 C4 CE C4 BC FE CA B1 BC E4"},
        {kMenuOper, "B2 D9 D7 F7"},
        {kMenuTickora, "C9 E8 D6 C3 C2 BC D2 F4 B1 CA CA B1 D6 D3"},
        {kMenuMdftime, "D0 DE B8 C4 CE C4 BC FE CA B1 BC E4"},
        {kMenuExit, "CD CB B3 F6"},
        {kMenuHelp, "B0 EF D6 FA"},
        {kMenuAbout, "B9 D8 D3 DA"},
        {kExitQuestion, "C7 EB C8 B7 C8 CF CA C7 B7 F1 CD CB B3 F6 3F"},
        {kExitCaption, "56 65 6C 62 72 69 6E CC E1 D0 D1 C4 FA"},
        {kAboutCaption, "B9 D8 D3 DA"},
        {kAboutOk, "4F 4B"},
        {kAboutTitle, "54 6F 6C 6C 65 78 20 B2 E2 CA D4 B0 E6 20 31 2E 32 20"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HexBytes(c.text), c.hex);
}

TEST(LauncherTexts, Label1IsFiveParagraphsWithFullWidthStops) {
    const char* expected[] = {
        "31 A3 AE C7 EB D3 C3 55 53 42 C1 AC BD D3 BA C3 C2 BC D2 F4 B1 CA A3 AC B2 A2 C8 B7 C8 CF B5 E7 C4 D4 D2 D1 BE AD CA B6 B1 F0 B5 BD BF C9 D2 C6 B6 AF D3 B2 C5 CC A1 A3",
        "32 A3 AE C2 BC D2 F4 B1 CA C1 AC BD D3 55 53 42 CA B1 A3 AC C7 EB CE F1 B1 D8 BD AB C2 BC D2 F4 B1 CA B5 C4 B5 E7 D4 B4 BF AA BB FA B1 A3 B3 D6 D4 DA A1 BE BF AA A1 BF D7 B4 CC AC A3 BB C8 E7 B9 FB D4 DA A1 BE B9 D8 A1 BF B5 C4 D7 B4 CC AC A3 AC D4 DA CA B9 D3 C3 B1 BE B9 A4 BE DF C9 E8 D6 C3 CA B1 BC E4 CD CB B3 F6 55 53 42 BA F3 A3 AC C9 E8 D6 C3 BF C9 C4 DC CE DE B7 A8 B1 A3 B4 E6 A1 A3",
        "33 A3 AE C8 E7 B9 FB B5 E7 C4 D4 C1 AC BD D3 B6 E0 B8 F6 55 53 42 C9 E8 B1 B8 A3 AC B9 A4 BE DF BD AB CE DE B7 A8 C9 E8 B6 A8 C2 BC D2 F4 B1 CA B5 C4 CA B1 BC E4 A3 AC D2 F2 B4 CB C9 E8 D6 C3 C2 BC D2 F4 B1 CA CA B1 BC E4 CA B1 C7 EB C8 B7 B1 A3 D3 D0 C7 D2 BD F6 D3 D0 D2 BB B8 F6 55 53 42 C9 E8 B1 B8 C1 AC BD D3 A1 A3",
        "34 A3 AE B2 BF B7 D6 C2 BC D2 F4 B1 CA BB FA D0 CD D4 DA B5 E7 D4 B4 BF AA B9 D8 B9 D8 B1 D5 BA F3 A3 AC BB FA C6 F7 D7 D4 B4 F8 CA B1 D6 D3 BD AB D7 D4 B6 AF B8 B4 CE BB A3 AC C7 EB D4 DA CF C2 B4 CE CA B9 D3 C3 C7 B0 D4 D9 D3 C3 B4 CB B9 A4 BE DF C9 E8 D6 C3 BA C3 CA B1 BC E4 A1 A3",
        "35 A3 AE B2 BF B7 D6 C2 BC D2 F4 B1 CA CE DE B7 A8 CA B9 D3 C3 B1 BE C8 ED BC FE C9 E8 D6 C3 CA B1 D6 D3 A3 AC C7 EB CA B9 D3 C3 CA B1 BC E4 D0 DE B8 C4 B9 A4 BE DF D0 DE B8 C4 D2 D1 BE AD B1 A3 B4 E6 B5 C4 C2 BC D2 F4 CE C4 BC FE A1 A3",
    };
    const auto paragraphs = Paragraphs(kLabel1Text);
    ASSERT_EQ(paragraphs.size(), std::size(expected));
    for (std::size_t i = 0; i < paragraphs.size(); ++i)
        EXPECT_EQ(HexBytes(paragraphs[i]), expected[i]) << "paragraph " << i + 1;
}

TEST(LauncherTexts, Label2IsSixParagraphsWithAsciiStops) {
    const char* expected[] = {
        "31 2E B5 E3 BB F7 CF C2 C3 E6 B0 B4 C5 A5 BF AA CA BC D0 DE B8 C4 C2 BC D2 F4 CE C4 BC FE CA B1 BC E4 A1 A3",
        "32 2E D4 DA B5 AF B3 F6 C0 B4 B5 C4 A1 BE 44 61 74 72 65 6C 6C 65 A1 BF D6 D0 B5 E3 BB F7 A1 BE E4 AF C0 C0 A1 BF A1 A3",
        "33 2E D4 DA D0 C2 B4 B0 BF DA D6 D0 D5 D2 B5 BD C2 BC D2 F4 B1 CA B5 C4 C2 BC D2 F4 CE C4 BC FE B4 E6 B7 C5 C4 BF C2 BC A3 AC B2 A2 D1 A1 D4 F1 BA C3 C4 FA D2 AA D0 DE B8 C4 B5 C4 C2 BC D2 F4 CE C4 BC FE C3 FB A3 AC C0 FD C8 E7 A1 BE 52 45 43 30 30 31 2E 77 61 76 A1 BF A3 AC B2 A2 B5 E3 BB F7 A1 BE B4 F2 BF AA 28 4F 29 A1 BF A1 A3",
        "34 2E D6 B4 D0 D0 CD EA 33 B2 BD BA F3 C7 EB B5 E3 BB F7 A1 BE D1 A1 D4 F1 A1 BF B0 B4 C5 A5 A3 AC B2 A2 D4 DA CF C2 C3 E6 B5 C4 CE C4 BC FE D0 C5 CF A2 D6 D0 A3 AC BD AB A1 BE B4 B4 BD A8 CA B1 BC E4 A1 BF A1 BE D0 DE B8 C4 CA B1 BC E4 A1 BF A1 BE B7 C3 CE CA CA B1 BC E4 A1 BF D0 DE B8 C4 CE AA C4 FA D0 E8 D2 AA B5 C4 CA FD D6 B5 BA F3 A3 AC B5 E3 BB F7 D0 DE B8 C4 A1 A3",
        "35 2E D4 DA CC E1 CA BE D0 DE B8 C4 D6 D0 D1 A1 D4 F1 A1 BE CA C7 28 59 29 A1 BF A3 AC B2 BB D0 DE B8 C4 D1 A1 D4 F1 A1 BE B7 F1 28 4E 29 A1 BF A1 A3",
        "36 2E CD EA B3 C9 D2 D4 C9 CF B2 BD D6 E8 BA F3 BC B4 D0 DE B8 C4 BA C3 D2 BB B8 F6 CE C4 BC FE A3 AC C8 E7 B9 FB D0 E8 D2 AA D0 DE B8 C4 C6 E4 CB FB CE C4 BC FE A3 AC C7 EB BC CC D0 F8 D6 D8 B8 B4 32 2D 35 B2 BD A1 A3",
    };
    const auto paragraphs = Paragraphs(kLabel2Text);
    ASSERT_EQ(paragraphs.size(), std::size(expected));
    for (std::size_t i = 0; i < paragraphs.size(); ++i)
        EXPECT_EQ(HexBytes(paragraphs[i]), expected[i]) << "paragraph " << i + 1;
}

TEST(LauncherTexts, LabelsHaveNoStrayLineBreaks) {
    // Paragraphs are joined by exactly CR LF CR LF: no lone CR or LF, none at either end.
    for (std::string_view text : {kLabel1Text, kLabel2Text}) {
        for (std::string_view p : Paragraphs(text)) {
            EXPECT_FALSE(p.empty());
            EXPECT_EQ(p.find_first_of("\r\n"), std::string_view::npos) << HexBytes(p);
        }
        EXPECT_NE(text.back(), '\n');
    }
}

TEST(LauncherTexts, AboutDescriptionCarriesTheTelephoneNumber) {
    const std::string text = AboutDescription("010-1234 5678");
    EXPECT_EQ(HexBytes(text),
              "B4 CB B0 E6 B1 BE CE AA B2 E2 CA D4 B0 E6 2C C8 E7 D3 D0 CE CA CC E2 BF C9 D4 DA CE "
              "D2 C3 C7 CD F8 D5 BE D6 D0 C1 AA CF B5 CE D2 C3 C7 2C B2 A2 B0 EF D6 FA CE D2 C3 C7 "
              "B8 C4 BD F8 A1 A3 "
              "0D 0A 0D 0A "
              "CA DB BA F3 B7 FE CE F1 B5 E7 BB B0 A3 BA "
              "30 31 30 2D 31 32 33 34 20 35 36 37 38 "
              "20 28 C7 EB D4 DA B9 A4 D7 F7 CA B1 BC E4 C4 DA B2 A6 B4 F2 29");
    // An empty number still leaves both pieces around it intact.
    EXPECT_NE(AboutDescription("").find("\xA3\xBA (\xC7\xEB"), std::string::npos);
}

TEST(LauncherTexts, StartFailureNamesTheProgramAndTheReason) {
    const std::string text = StartFailureText("D:\\suite\\tickora.exe", "系统找不到指定的文件。");
    EXPECT_NE(text.find("D:\\suite\\tickora.exe"), std::string::npos);
    EXPECT_NE(text.find("系统找不到指定的文件。"), std::string::npos);
    EXPECT_LT(text.find("tickora"), text.find("系统"));
    // Without a reason from the system, the box still says something.
    EXPECT_GT(StartFailureText("x.exe", "").size(),
              std::string("无法启动程序：\r\nx.exe\r\n\r\n").size());
}

} // namespace
} // namespace tollex::launcher
