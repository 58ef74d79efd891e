/*
 * setup_hooks.h - the hooks a package's setup library (librzsetup.so)
 * offers the platform's package installer, usable from C and C++.
 *
 * The installer loads the library, calls DllMain with reason
 * RZSETUP_PROCESS_ATTACH, then Install_Init before it copies the package's
 * files and Install_Exit after; for removal Uninstall_Init before it deletes
 * them and Uninstall_Exit after; DllMain with RZSETUP_PROCESS_DETACH before
 * it unloads the library. Of the hooks' arguments only the parent window is
 * used: it owns the message boxes the hooks show.
 *
 * The library links nothing of the platform: it uses the window system,
 * clock, files and devices of the program that loads it, which must export
 * them (CMake target rz_platform_host).
 */
#ifndef RZSETUP_SETUP_HOOKS_H
#define RZSETUP_SETUP_HOOKS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
typedef char16_t RZSETUP_CHAR;
#else
typedef uint16_t RZSETUP_CHAR;
#endif

/* A window handle of the platform's window system (rz::ui::Hwnd). */
typedef uint64_t RZSETUP_HWND;

/* DllMain reasons, as the platform numbers them. */
#define RZSETUP_PROCESS_DETACH 0
#define RZSETUP_PROCESS_ATTACH 1

/* The installer's result codes: 0 means continue (the _Init hooks) and
 * done (the _Exit hooks). The hooks never return anything else. */
#define RZSETUP_INIT_CONTINUE 0
#define RZSETUP_EXIT_DONE 0

typedef int (*RzDllMainFn)(void* instance, uint32_t reason, void* reserved);
typedef int (*RzInstallInitFn)(RZSETUP_HWND parent, int first_call, int previously_installed,
                               const RZSETUP_CHAR* install_dir);
typedef int (*RzInstallExitFn)(RZSETUP_HWND parent, const RZSETUP_CHAR* install_dir,
                               uint16_t failed_dirs, uint16_t failed_files,
                               uint16_t failed_reg_keys, uint16_t failed_reg_values,
                               uint16_t failed_shortcuts);
typedef int (*RzUninstallInitFn)(RZSETUP_HWND parent, const RZSETUP_CHAR* install_dir);
typedef int (*RzUninstallExitFn)(RZSETUP_HWND parent);

int DllMain(void* instance, uint32_t reason, void* reserved);
int Install_Init(RZSETUP_HWND parent, int first_call, int previously_installed,
                 const RZSETUP_CHAR* install_dir);
int Install_Exit(RZSETUP_HWND parent, const RZSETUP_CHAR* install_dir, uint16_t failed_dirs,
                 uint16_t failed_files, uint16_t failed_reg_keys, uint16_t failed_reg_values,
                 uint16_t failed_shortcuts);
int Uninstall_Init(RZSETUP_HWND parent, const RZSETUP_CHAR* install_dir);
int Uninstall_Exit(RZSETUP_HWND parent);

#ifdef __cplusplus
}
#endif

#endif /* RZSETUP_SETUP_HOOKS_H */
