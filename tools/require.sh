# Sourced by the project's scripts so that a missing tool stops them with one line that names it and the
# Debian package that brings it, and a non-zero exit status.
#   require TOOL:PACKAGE...   each TOOL must be a command on PATH
#   missing TOOL PACKAGE      reports TOOL missing and exits

missing() {
  echo "$0: $1 not found (apt-get install $2)" >&2
  exit 127
}

require() {
  local tool
  for tool in "$@"; do
    command -v "${tool%%:*}" >/dev/null || missing "${tool%%:*}" "${tool#*:}"
  done
}
