// A text manager that could not create its vertex buffer reports it and draws
// nothing; its message queue still runs.
#include "logged_folder_test.h"

#include "ui_font.h"
#include "ui_text.h"

using TextStartupTest = LoggedFolderTest;

TEST_F(TextStartupTest, WithoutADeviceItReportsAndDrawsNothing)
{
    cFontManager fonts;
    cTextManager text;
    fonts.Startup();
    EXPECT_FALSE(text.Startup());
    const std::string log = Log();
    EXPECT_NE(log.find("cTextManager::Startup()"), std::string::npos) << log;
    EXPECT_NE(log.find("Error creating vertex buffer."), std::string::npos) << log;
    EXPECT_NE(log.find("Code\\Engine\\ui_text"), std::string::npos) << log;

    EXPECT_FALSE(text.DrawString("HELLO", 0.5f, 0.5f, nullptr, 0));
    text.AddMessage("HELLO", 0.5f, 0.5f, 16, TEXT_TYPEWRITER);
    text.Render(nullptr);
    text.Update();
    text.Shutdown();
    fonts.Shutdown();
}
