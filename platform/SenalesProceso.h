#pragma once

/// What every program of the system sets up about signals before it does
/// anything else.
class SenalesProceso
{
public:
    /// A write past the process's file-size limit would end the program by
    /// SIGXFSZ, and with it the student's unsaved work; ignored, the write
    /// fails with its reason ("Fichero demasiado grande") and the save says so.
    static void prepara();
};
