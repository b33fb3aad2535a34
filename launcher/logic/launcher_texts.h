// The launcher's window texts, compiled to code page 936 (GBK) bytes. Paragraphs of a label
// are separated by an empty line (two CR LF pairs); the last one has no line break after it.
#pragma once

#include <string>
#include <string_view>

namespace tollex::launcher {

// --- FTollex ------------------------------------------------------------------------------
inline constexpr std::string_view kMainCaption = "Tollex  测试版1.2";
inline constexpr std::string_view kFrame1Caption = "同步录音笔时钟工具";
inline constexpr std::string_view kFrame2Caption = "修改已保存的录音文件时间";
inline constexpr std::string_view kTickoraCaption = "设置录音笔时钟";
inline constexpr std::string_view kMdftimeCaption = "修改文件时间";

// Clock instructions (full-width full stop after each number).
inline constexpr std::string_view kLabel1Text =
    "1．请用USB连接好录音笔，并确认电脑已经识别到可移动硬盘。"
    "\r\n\r\n"
    "2．录音笔连接USB时，请务必将录音笔的电源开机保持在【开】状态；如果在【关】的状态，"
    "在使用本工具设置时间退出USB后，设置可能无法保存。"
    "\r\n\r\n"
    "3．如果电脑连接多个USB设备，工具将无法设定录音笔的时间，因此设置录音笔时间时请确保有且"
    "仅有一个USB设备连接。"
    "\r\n\r\n"
    "4．部分录音笔机型在电源开关关闭后，机器自带时钟将自动复位，请在下次使用前再用此工具设置好"
    "时间。"
    "\r\n\r\n"
    "5．部分录音笔无法使用本软件设置时钟，请使用时间修改工具修改已经保存的录音文件。";

// File-time instructions, in the editor's own words (ASCII full stop after each number).
inline constexpr std::string_view kLabel2Text =
    "1.点击下面按钮开始修改录音文件时间。"
    "\r\n\r\n"
    "2.在弹出来的【Datrelle】中点击【浏览】。"
    "\r\n\r\n"
    "3.在新窗口中找到录音笔的录音文件存放目录，并选择好您要修改的录音文件名，例如【REC001.wav】，"
    "并点击【打开(O)】。"
    "\r\n\r\n"
    "4.执行完3步后请点击【选择】按钮，并在下面的文件信息中，将【创建时间】【修改时间】【访问时间】"
    "修改为您需要的数值后，点击修改。"
    "\r\n\r\n"
    "5.在提示修改中选择【是(Y)】，不修改选择【否(N)】。"
    "\r\n\r\n"
    "6.完成以上步骤后即修改好一个文件，如果需要修改其他文件，请继续重复2-5步。";

// Menu captions: no access keys, no shortcuts.
inline constexpr std::string_view kMenuOper = "操作";
inline constexpr std::string_view kMenuTickora = "设置录音笔时钟";
inline constexpr std::string_view kMenuMdftime = "修改文件时间";
inline constexpr std::string_view kMenuExit = "退出";
inline constexpr std::string_view kMenuHelp = "帮助";
inline constexpr std::string_view kMenuAbout = "关于";

// Exit confirmation (ASCII question mark).
inline constexpr std::string_view kExitQuestion = "请确认是否退出?";
inline constexpr std::string_view kExitCaption = "Velbrin提醒您";

// --- frmAbout -----------------------------------------------------------------------------
inline constexpr std::string_view kAboutCaption = "关于";
inline constexpr std::string_view kAboutOk = "OK";
inline constexpr std::string_view kAboutTitle = "Tollex 测试版 1.2 ";

// lblDescription: the test-version note, an empty line, then the support line with the
// telephone number (GBK or ASCII) in it.
std::string AboutDescription(std::string_view supportTelephone);

// --- Failed start ---------------------------------------------------------------------------
// The error box of a program that could not be started: which program, and the system's
// reason (its own message text, GBK).
inline constexpr std::string_view kStartFailedCaption = kMainCaption;
std::string StartFailureText(std::string_view programPath, std::string_view systemReason);

} // namespace tollex::launcher
