#include <map>
#include <vector>

#include "platform/cli/command_paths.h"
#include "platform/cli/renderers.h"

namespace rz::cli {
namespace {

// "." is the top level; deeper levels are "." followed by the command path.
struct CompletionTable {
  std::map<std::string, std::string> subcommands;  // level -> words
  std::map<std::string, std::string> options;      // level -> option names
  // The rules are file, words:<list> and dynamic:<name>; the scripts offer nothing for another
  // rule, including an empty one.
  std::map<std::string, std::string> values;       // "level|--option" -> completion rule
  std::map<std::string, std::string> operands;     // level -> completion rule
};

void append_word(std::string* list, std::string_view word) {
  if (!list->empty()) *list += ' ';
  *list += word;
}

// A word once: a command's option that the top level has too is offered once.
void append_new_word(std::string* list, std::string_view word) {
  if ((" " + *list + " ").find(" " + std::string(word) + " ") == std::string::npos) append_word(list, word);
}

void add_options(const std::string& level, std::span<const Option> options, CompletionTable* t) {
  for (const Option& o : options) {
    append_word(&t->options[level], o.name);
    if (!o.short_name.empty()) append_word(&t->options[level], o.short_name);
    if (o.value.empty()) continue;
    // An empty rule is stored too: the key's presence tells the script that a value is expected
    // here, so it does not go on to offer subcommands. The short name gets its own key because the
    // script looks up the word as typed.
    t->values[level + "|" + std::string(o.name)] = std::string(o.complete);
    if (!o.short_name.empty()) t->values[level + "|" + std::string(o.short_name)] = std::string(o.complete);
  }
}

CompletionTable completion_table(const Program& program) {
  CompletionTable t;
  add_options(".", program.options, &t);
  for (const Command& c : program.commands) append_word(&t.subcommands["."], c.name);
  for (const CommandPath& p : command_paths(program)) {
    const std::string level = ". " + p.path;
    for (const Command& sub : p.command->commands) append_word(&t.subcommands[level], sub.name);
    add_options(level, p.command->options, &t);
    // The top level's options hold after any command too.
    for (const Option& o : program.options) {
      append_new_word(&t.options[level], o.name);
      if (!o.short_name.empty()) append_new_word(&t.options[level], o.short_name);
    }
    if (!p.command->complete.empty()) t.operands[level] = std::string(p.command->complete);
  }
  return t;
}

// Every text in the tables is a command, an option or a completion word from
// the program's own table: single-quoted, with any quote closed and reopened.
std::string quoted(std::string_view s) {
  // For example, it's becomes 'it'\''s', since a single-quoted shell string cannot contain a
  // single quote.
  std::string out = "'";
  for (const char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string function_name(const Program& p) {
  std::string out = "_";
  // Hyphens become underscores, so a program named a-b gets the function _a_b.
  for (const char c : p.name) out += (c == '-' ? '_' : c);
  return out;
}

std::string bash_assoc(const char* name, const std::map<std::string, std::string>& m) {
  // Bash takes [key]=value pairs; the sorted map keeps the output the same from run to run.
  std::string out = "  local -A " + std::string(name) + "=(";
  for (const auto& [k, v] : m) out += "\n    [" + quoted(k) + "]=" + quoted(v);
  return out + "\n  )\n";
}

std::string zsh_assoc(const char* name, const std::map<std::string, std::string>& m) {
  // Zsh takes alternating keys and values, assigned in a statement of their own after the
  // declaration.
  std::string out = "  local -A " + std::string(name) + "\n  " + name + "=(";
  for (const auto& [k, v] : m) out += "\n    " + quoted(k) + " " + quoted(v);
  return out + "\n  )\n";
}

}  // namespace

std::string bash_completion(const Program& program) {
  const CompletionTable t = completion_table(program);
  const std::string fn = function_name(program);
  const std::string prog(program.name);
  std::string out = "# bash completion for " + prog + ", generated from its command table\n";
  out += fn + "_complete_with() {\n"
         "  local rule=$1 cur=$2 IFS=$'\\n'\n"
         "  case $rule in\n"
         "    file) COMPREPLY=($(compgen -f -- \"$cur\")) ;;\n"
         "    words:*) IFS=$' \\n'; COMPREPLY=($(compgen -W \"${rule#words:}\" -- \"$cur\")) ;;\n"
         "    dynamic:*) COMPREPLY=($(compgen -W \"$(" + prog +
         " --complete \"${rule#dynamic:}\" 2>/dev/null | cut -f1)\" -- \"$cur\")) ;;\n"
         "    *) COMPREPLY=() ;;\n"
         "  esac\n"
         "}\n\n";
  out += fn + "() {\n";
  out += bash_assoc("subs", t.subcommands) + bash_assoc("opts", t.options) + bash_assoc("values", t.values) +
         bash_assoc("operands", t.operands);
  out += "  local cur=${COMP_WORDS[COMP_CWORD]} prev= level=. i w key\n"
         "  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
         "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
         "    w=${COMP_WORDS[i]}\n"
         "    [[ -n ${subs[$level]+x} && \" ${subs[$level]} \" == *\" $w \"* ]] && level=\"$level $w\"\n"
         "  done\n"
         "  if [[ $prev == -* ]]; then\n"
         "    for key in \"$level|$prev\" \".|$prev\"; do\n"
         "      if [[ -n ${values[$key]+x} ]]; then " + fn + "_complete_with \"${values[$key]}\" \"$cur\"; return; fi\n"
         "    done\n"
         "  fi\n"
         "  if [[ $cur == -* ]]; then\n"
         "    local all=${opts[$level]-}\n"

         "    COMPREPLY=($(compgen -W \"$all\" -- \"$cur\"))\n"
         "  elif [[ -n ${subs[$level]+x} ]]; then\n"
         "    COMPREPLY=($(compgen -W \"${subs[$level]}\" -- \"$cur\"))\n"
         "  else\n"
         "    " + fn + "_complete_with \"${operands[$level]-}\" \"$cur\"\n"
         "  fi\n"
         "}\n"
         "complete -F " + fn + " " + prog + "\n";
  return out;
}

std::string zsh_completion(const Program& program) {
  const CompletionTable t = completion_table(program);
  const std::string fn = function_name(program);
  const std::string prog(program.name);
  std::string out = "#compdef " + prog + "\n# zsh completion for " + prog + ", generated from its command table\n\n";
  out += fn + "_complete_with() {\n"
         "  case $1 in\n"
         "    file) _files ;;\n"
         "    words:*) compadd -- ${=${1#words:}} ;;\n"
         "    dynamic:*) local -a found words shown; found=(${(f)\"$(" + prog +
         " --complete ${1#dynamic:} 2>/dev/null)\"}); words=(${found%%$'\\t'*});"
         " shown=(${found//$'\\t'/  }); compadd -d shown -a words ;;\n"
         "  esac\n"
         "}\n\n";
  out += fn + "() {\n";
  out += zsh_assoc("subs", t.subcommands) + zsh_assoc("opts", t.options) + zsh_assoc("values", t.values) +
         zsh_assoc("operands", t.operands);
  out += "  local cur=${words[CURRENT]} prev=${words[CURRENT-1]} level=. i w key\n"
         "  for ((i = 2; i < CURRENT; i++)); do\n"
         "    w=${words[i]}\n"
         "    if (( ${+subs[$level]} )) && [[ \" ${subs[$level]} \" == *\" $w \"* ]]; then level=\"$level $w\"; fi\n"
         "  done\n"
         "  if [[ $prev == -* ]]; then\n"
         "    for key in \"$level|$prev\" \".|$prev\"; do\n"
         "      if (( ${+values[$key]} )); then " + fn + "_complete_with \"${values[$key]}\"; return; fi\n"
         "    done\n"
         "  fi\n"
         "  if [[ $cur == -* ]]; then\n"
         "    compadd -- ${=opts[$level]}\n"

         "  elif (( ${+subs[$level]} )); then\n"
         "    compadd -- ${=subs[$level]}\n"
         "  elif (( ${+operands[$level]} )); then\n"
         "    " + fn + "_complete_with \"${operands[$level]}\"\n"
         "  fi\n"
         "}\n\n" + fn + " \"$@\"\n";
  return out;
}

}  // namespace rz::cli
