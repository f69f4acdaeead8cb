// A program's start on the machine and its end. Nothing here runs while the
// program loads but the filling of closed standard descriptors: the settings
// are checked, and the machine made or joined, at the program's first call
// into it, so that a program that never uses the machine (a test program
// listing its tests) runs whatever the environment holds.
#include "start_up.h"
#include "machine.h"
#include "screen_capture.h"
#include "shared_state.h"
#include "standard_streams.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sys/prctl.h>
#include <system_error>
#include <unistd.h>

namespace pc {

namespace {

std::unique_ptr<Machine> current;
bool built_for_dos = false;
pid_t parent_pid = 0; // the program that started this one on its machine

// Before any file is opened, the machine's or the program's own static
// objects', so that none takes the number of a closed standard descriptor.
__attribute__((constructor(101))) void fill_standard_descriptors()
{
    open_standard_descriptors();
}

bool carries_mark(const Memory &memory, uint64_t token)
{
    const MachineHeader &header = shared_state(memory).header;
    return std::memcmp(header.mark, MachineHeader::signature, sizeof header.mark) == 0 && header.token == token;
}

// The memory that the program which started this one handed on, when
// KS_PC_MACHINE names a machine's memory file carrying that program's mark.
// Anything else is left as it is, unwritten, and the program gets a machine
// of its own.
std::optional<Memory> join_parent_machine()
{
    std::optional<MachineHandle> handle = machine_handle_from_environment();
    if (!handle)
        return std::nullopt;
    std::optional<Memory> memory = Memory::map_handed(handle->fd);
    if (!memory || !carries_mark(*memory, handle->token))
        return std::nullopt;
    memory->adopt();
    parent_pid = getppid();
    return memory;
}

// The settings of this program: all of them for the first program of a run,
// its own on a machine handed on. Parent and child read one key script as
// one stream, so both must have it.
Settings checked_settings(const std::optional<Memory> &parent)
{
    Settings settings;
    try {
        settings = settings_from_environment(parent ? SettingsScope::own_program : SettingsScope::whole_run);
    } catch (const SettingsError &e) {
        refuse(e.what());
    }
    if (parent && script_hash(settings.script) != shared_state(*parent).input.script_hash)
        refuse("KS_PC_KEYS: not the key script of the machine this program was started on");
    return settings;
}

// A program on its parent's machine ends with its parent, as when its
// terminal goes away (SIGHUP, which the terminal front end catches to give
// the terminal back first): nobody is left to take the terminal back after
// it, nor to bring it the web page's input.
void end_with_parent()
{
    prctl(PR_SET_PDEATHSIG, SIGHUP);
    // The parent may have gone before it could be asked to tell.
    if (getppid() != parent_pid)
        raise(SIGHUP);
}

// The program ends, however it ends: the terminal is given back and the
// screen dumped.
void at_program_exit()
{
    if (!current)
        return;
    current->speaker.end_of_program();
    // The last screen goes into the recording, and one that waited on it.
    current->record_screen();
    current->recorder.flush();
    // A DOS program's screen stays, as DOS left it; kslib's programs clear
    // theirs away, as they always have.
    if (built_for_dos && !current->started_on_parent_machine())
        current->front_end().keep_last_screen(capture_screen(current->memory, current->mouse));
    current->front_end().shutdown();
    // A dump, a tone log or a recording that was asked for and not written
    // fails the program, whatever status it was ending with.
    bool tones_logged = current->speaker.log_complete();
    if (!tones_logged)
        report("KS_PC_SOUND: cannot write \"%s\"", current->settings().sound_path.c_str());
    bool recorded = current->recorder.complete();
    if (!recorded)
        report("KS_PC_RECORD: cannot write \"%s\"", current->settings().record_path.c_str());
    bool dumped = current->write_dump();
    if (!tones_logged || !recorded || !dumped) {
        std::fflush(nullptr);
        _exit(refused_status);
    }
}

// The machine's start, at the program's first call into it: bad settings
// end the program here, before that call does anything, and so does what
// the system would not give the machine (its memory, random numbers). A
// front end made by then has been given up with the machine, so the
// terminal is as it was.
void start_up()
{
    std::optional<Memory> parent;
    try {
        parent = join_parent_machine();
    } catch (const std::system_error &e) {
        refuse(e.what());
    }
    Settings settings = checked_settings(parent);
    try {
        Memory memory = parent ? std::move(*parent) : Memory();
        if (memory.handed_on())
            end_with_parent();
        // A machine that the first program shows in a web page is shown
        // there while this program runs, by that program.
        bool shown_by_parent = memory.handed_on() && shared_state(memory).header.view == MachineHeader::web_view;
        current = std::make_unique<Machine>(settings,
                                            shown_by_parent ? make_parent_view_front_end() : make_front_end(settings),
                                            std::move(memory));
    } catch (const std::system_error &e) {
        refuse(e.what());
    }
    std::atexit(at_program_exit);
}

} // namespace

void run_dos_program()
{
    built_for_dos = true;
}

bool dos_program()
{
    return built_for_dos;
}

void refuse(const std::string &message)
{
    report("%s", message.c_str());
    std::exit(refused_status);
}

Machine &machine()
{
    if (!current)
        start_up();
    return *current;
}

Machine &install_machine(const Settings &settings, std::unique_ptr<FrontEnd> front_end)
{
    current.reset();
    current = std::make_unique<Machine>(settings, std::move(front_end));
    return *current;
}

} // namespace pc
