/*
 * Turns scenario text into checked command lines and runs them in order, stopping at the first
 * that does not succeed. The first word of a line picks a Command from the table, and that command
 * checks the remaining words. A parse error travels inside ParseResult and is printed only when
 * runScenario is given it.
 */
#include "engine/automation/Scenario.h"

#include <ostream>
#include <sstream>

#include "engine/automation/Commands.h"

namespace engine::automation {

bool tokenize(const std::string& line, std::vector<std::string>& out, std::string& why) {
  out.clear();
  std::string cur;
  bool inTok = false, quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted) {
      if (c == '\\') {
        if (i + 1 >= line.size()) return why = "a backslash ends the line", false;
        char n = line[++i];
        if (n == '"')
          cur += '"';
        else if (n == '\\')
          cur += '\\';
        else if (n == 'n')
          cur += '\n';
        else
          return why = std::string("unknown escape \\") + n, false;
      } else if (c == '"') {
        quoted = false;
      } else {
        cur += c;
      }
      continue;
    }
    if (c == '#' && !inTok) break;  // a comment starts a word; TYPE#K keeps its '#'
    // The carriage return counts as a space because getline leaves it on lines that end in CR LF.
    if (c == ' ' || c == '\t' || c == '\r') {
      if (inTok) {
        out.push_back(cur);
        cur.clear();
        inTok = false;
      }
      continue;
    }
    if (c == '"') {
      quoted = true;
      // Set at the quote itself, so that "" gives an empty argument instead of none. Quotes do not
      // end a word either: a"b c"d is the single argument ab cd.
      inTok = true;
      continue;
    }
    cur += c;
    inTok = true;
  }
  if (quoted) return why = "a quote is not closed", false;
  if (inTok) out.push_back(cur);
  return true;
}

ParseResult parseScenario(const std::string& text) {
  ParseResult r;
  std::istringstream in(text);
  std::string raw;
  int n = 0;
  while (std::getline(in, raw)) {
    ++n;
    ScenarioLine l;
    l.number = n;
    l.text = raw;
    std::string why;
    bool ok = tokenize(raw, l.args, why);
    // Blank and comment lines are dropped after being counted, so the numbers in messages still
    // match the file.
    if (ok && l.args.empty()) continue;
    if (ok) {
      const Command* c = findCommand(l.args[0]);
      if (!c) {
        why = "unknown command '" + l.args[0] + "'";
        ok = false;
      } else {
        ok = c->accepts(Args(l.args.begin() + 1, l.args.end()), why);
      }
    }
    if (!ok) {
      r.errorLine = n;
      r.error = why + ": " + raw;
      // The lines before the bad one stay in the result; errorLine is what keeps runScenario from
      // running them.
      return r;
    }
    r.lines.push_back(std::move(l));
  }
  return r;
}

int runScenario(World& world, const ParseResult& parsed, const RunOptions& opts, std::ostream& err) {
  if (parsed.errorLine) {
    err << opts.fileName << ":" << parsed.errorLine << ": malformed line (" << parsed.error << ")\n";
    return kMalformed;
  }
  // A loop of its own, so that a bad scene name on the last line is found before the first line
  // has changed the world.
  for (const ScenarioLine& l : parsed.lines) {
    const Command* c = findCommand(l.args[0]);
    std::string why;
    if (c && c->checkInWorld && !c->checkInWorld(world, Args(l.args.begin() + 1, l.args.end()), why)) {
      err << opts.fileName << ":" << l.number << ": malformed line (" << why << "): " << l.text << "\n";
      return kMalformed;
    }
  }
  for (const ScenarioLine& l : parsed.lines) {
    if (opts.echo) err << "> " << l.text << "\n";
    const Command* c = findCommand(l.args[0]);
    // Called before the outcome is known, so a command that then fails has been reported too.
    if (opts.beforeCommand) opts.beforeCommand(l.args);
    std::string message;
    const int rc = c ? c->run(world, Args(l.args.begin() + 1, l.args.end()), message) : kMalformed;
    if (!c) message = "unknown command '" + l.args[0] + "'";
    if (rc == kFailed) err << opts.fileName << ":" << l.number << ": " << message << "\n";
    if (rc == kMalformed)
      err << opts.fileName << ":" << l.number << ": malformed line (" << message << "): " << l.text << "\n";
    if (rc != kOk) return rc;
  }
  return kOk;
}

int runScenarioText(World& world, const std::string& text, const RunOptions& opts, std::ostream& err) {
  return runScenario(world, parseScenario(text), opts, err);
}

}  // namespace engine::automation
