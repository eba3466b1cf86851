# Joins the lines of each paragraph into one, for the installer's licence page, whose box wraps
# the text to its own width: a hard-wrapped line there becomes a long line and a short one. A line
# continues the one before when neither is empty or a heading's underline, and it is not indented
# or indented as the one before (a list item's lines); an indented line after a less indented one
# starts a line of its own, as do titles and the lines of the file list.
{
  sub(/\r$/, "")
  match($0, /^ */)
  indent = RLENGTH
  underline = $0 ~ /^(=+|-+)$/
  if (NR > 1 && $0 != "" && previous != "" && !underline && !previous_underline &&
      (indent == 0 || indent == previous_indent)) {
    printf " %s", substr($0, indent + 1)
  } else {
    if (NR > 1) printf "\n"
    printf "%s", $0
    previous_indent = indent
  }
  previous = $0
  previous_underline = underline
}
END { printf "\n" }
