"""The project's text handling: the documents' check, the third-party notices, the bills of materials and
the build record, with what they share (what a program loads, which Debian package holds a file)."""
