#pragma once

#include "support/ProgramFixture.h"
#include "reportreader/ReportBlockBytes.h"

#include "drill/DrillState.h"
#include "drill/Generator.h"
#include "shell/Shell.h"

#include <array>
#include <cctype>
#include <pty.h>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace platform;

// numbrio-report run on the reports that whole runs of the program wrote,
// and on files made by hand.
class ReportReaderProgramTest : public ProgramTest {
protected:
    struct Problem {
        int16_t first;
        const char* sign;
        int16_t second;
        int16_t operation;
        int16_t answer;
        std::array<int16_t, 5> choices;
        uint16_t pressed; // the answer button, 102..106
    };

    // One run of the program that answers the problems, with the mouse
    // and the keys in turn, then quits.
    void run_the_program(const std::vector<Problem>& problems)
    {
        start_platform(1024, 768);
        bool by_key = false;
        for (const Problem& problem : problems) {
            then([this, problem, by_key] {
                W_FIRSTNUM = problem.first, W_SECONDNUM = problem.second, W_ANSWER = problem.answer;
                W_OPERATION = problem.operation;
                X_OPSYM.assign(problem.sign);
                W_GUESS = problem.choices;
                if (by_key)
                    backend().press_key(static_cast<uint16_t>('1' + problem.pressed - 102));
                else
                    click_control(problem.pressed);
            });
            then([this] { backend().press_key(key::ENTER); });
            by_key = !by_key;
        }
        then([this] { backend().press_key('Q', key::WITH_ALT); });
        then([this] { backend().press_key(key::ENTER); });
        ASSERT_EQ(run(P_MAIN), 0);
    }

    // Two runs: a right addition and a wrong division, then a wrong
    // division again and a right subtraction.
    void two_runs()
    {
        run_the_program({ { 7, "+", 5, 1, 12, { 11, 12, 13, 14, 15 }, 103 },
            { 8, "\xF7", 2, 8, 4, { 3, 4, 5, 6, 7 }, 102 } });
        run_the_program({ { 8, "\xF7", 2, 8, 4, { 3, 4, 5, 6, 7 }, 104 },
            { 9, "-", 4, 2, 5, { 1, 2, 3, 4, 5 }, 106 } });
    }

    struct Output {
        int status;
        std::string out;
        std::string err;
    };
    // The arguments go through the shell, which may set things up before.
    // It speaks English and writes days as English does unless told
    // otherwise, whatever the tests' locale.
    Output reader(const std::string& arguments, const std::string& before = "")
    {
        return program_output("numbrio-report", arguments, before);
    }
    // The same for another program of the build: numbrio itself.
    Output program_output(const char* program, const std::string& arguments, const std::string& before)
    {
        std::filesystem::path out = folder().cwd() / ".." / "reader.out";
        std::filesystem::path err = folder().cwd() / ".." / "reader.err";
        std::string command = "LANGUAGE= LC_ALL= LC_MESSAGES=C LANG= LC_TIME= " + before + std::string(NUMBRIO_BINARY_DIR)
            + "/" + program + " " + arguments + " >" + out.string() + " 2>" + err.string();
        int status = std::system(command.c_str());
        return { WIFEXITED(status) ? WEXITSTATUS(status) : -1, TempFolder::read(out), TempFolder::read(err) };
    }

    // numbrio-report with a terminal for its output and its messages.
    static Output reader_on_terminal(const std::vector<std::string>& arguments)
    {
        std::string program = std::string(NUMBRIO_BINARY_DIR) + "/numbrio-report";
        std::vector<char*> argv { program.data() };
        std::vector<std::string> copies = arguments;
        for (std::string& argument : copies)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        int terminal = -1;
        pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
        if (child == 0) {
            execv(argv[0], argv.data());
            _exit(127);
        }
        std::string shown;
        char buffer[4096];
        ssize_t count;
        while ((count = ::read(terminal, buffer, sizeof buffer)) > 0)
            shown.append(buffer, static_cast<size_t>(count));
        close(terminal);
        int status = 0;
        waitpid(child, &status, 0);
        return { WIFEXITED(status) ? WEXITSTATUS(status) : -1, shown, "" };
    }


    // Every date and time, which the clock decides, made the same: the
    // digits of "22.12.2026 10:00:00" and "2026-12-22,10:00:00" become letters.
    static std::string masked(std::string text)
    {
        const std::pair<std::string_view, std::string_view> shapes[] = {
            { "00.00.0000 00:00:00", "dd.mm.yyyy hh:mm:ss" },
            { "0000-00-00,00:00:00", "yyyy-mm-dd,hh:mm:ss" },
            { "00.00.0000", "dd.mm.yyyy" },
        };
        for (size_t at = 0; at < text.size(); ++at)
            for (const auto& [shape, mask] : shapes) {
                bool fits = at + shape.size() <= text.size();
                for (size_t i = 0; i < shape.size() && fits; ++i)
                    fits = shape[i] == '0' ? std::isdigit(static_cast<unsigned char>(text[at + i])) != 0
                                           : text[at + i] == shape[i];
                if (fits)
                    text.replace(at, mask.size(), mask);
            }
        return text;
    }
};
