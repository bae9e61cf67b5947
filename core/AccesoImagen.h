#pragma once

/// How SQLite reaches a memory image's file: the system's own access
/// without locks of SQLite's ("unix-none": the image holds its file itself,
/// see RetencionImagen), except that a file is never asked to take the size
/// it already has. FAT through FUSE (fusefat) refuses such a truncation,
/// which SQLite makes at every checkpoint of the write-ahead log and as an
/// image leaves that mode: without this an image on a FAT stick would fail
/// after about a thousand stores.
class AccesoImagen
{
public:
    /// The name to open an image's file with (sqlite3_open_v2's last
    /// argument). Registers the access with SQLite on first use.
    static const char* nombre();
};
