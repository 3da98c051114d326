// The real program as a child of the test: started on a copy of the demo
// content in the working folder, watched through its debug.txt, waited for.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

// Copies the demo content into the working folder and starts the program
// there on SDL's videoDriver (null: SDL's own choice), its standard error
// into stderr.txt; -1 when it cannot start. soundDrivers is OpenAL Soft's
// driver list: "null" is a silent device, "none" names no driver, as on a
// machine without a sound card.
pid_t StartGame(const std::vector<std::string>& args, const char* soundDrivers = "null",
                const char* videoDriver = "offscreen");
// The same with another program that runs on the game's working folder.
pid_t StartProgram(const std::string& program, const std::vector<std::string>& args,
                   const char* soundDrivers = "null", const char* videoDriver = "offscreen");

// The two halves of StartProgram, for a test that adds files of its own in
// between: a fresh copy of the demo content (and no debug.txt) in the working
// folder, false when there is none; then the program started on the folder as
// it is.
bool CopyDemoContent();
pid_t StartInFolder(const std::string& program, const std::vector<std::string>& args, const char* soundDrivers,
                    const char* videoDriver);

// Waits up to the given time for the program to end; its wait status, or -1
// (then it is killed).
int WaitFor(pid_t pid, std::chrono::seconds limit);

// Waits up to the given time for debug.txt to hold the line; false when the
// program ended or the time ran out first.
bool WaitForLogLine(pid_t pid, const std::string& line, std::chrono::seconds limit);

// "" when debug.txt holds a whole run: the start, the start's end, and the
// shut-down as its last lines; else what is missing.
std::string CheckCleanLog(const std::string& log);
