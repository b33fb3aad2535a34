#include "launcher/logic/launcher_texts.h"

namespace tollex::launcher {

std::string AboutDescription(std::string_view supportTelephone) {
    std::string text = "此版本为测试版,如有问题可在我们网站中联系我们,并帮助我们改进。";
    text += "\r\n\r\n";
    text += "售后服务电话：";
    text += supportTelephone;
    text += " (请在工作时间内拨打)";
    return text;
}

std::string StartFailureText(std::string_view programPath, std::string_view systemReason) {
    std::string text = "无法启动程序：\r\n";
    text += programPath;
    text += "\r\n\r\n";
    text += systemReason.empty() ? std::string_view("未知错误。") : systemReason;
    return text;
}

} // namespace tollex::launcher
