# Writes a document as the .zip ships it, as Windows text: every line ends in CR LF, which Notepad before
# Windows 10 needs to break the lines at all, and a file that holds any character outside ASCII begins with
# UTF-8's byte order mark, by which every Notepad reads it as UTF-8 (without the mark, Notepad guesses the
# encoding and may take the Chinese text for the system's code page). A file of ASCII alone gets no mark: it
# reads the same in any encoding Notepad may guess.
#
#   cmake -DINPUT=<UTF-8 text file> -DOUTPUT=<file> -P windows_text.cmake
cmake_minimum_required(VERSION 3.25)

file(READ "${INPUT}" text)
# LF alone first, whatever line ends the input came with (file(READ) drops the CR before a LF already), so
# that no CR is doubled.
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
string(ASCII 239 187 191 bom)
string(ASCII 1 first_ascii)
string(ASCII 127 last_ascii)
if(text MATCHES "[^${first_ascii}-${last_ascii}]" AND NOT text MATCHES "^${bom}")
  string(PREPEND text "${bom}")
endif()
file(WRITE "${OUTPUT}" "${text}")
