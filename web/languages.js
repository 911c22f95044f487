// The browser's languages, in its order of preference, as the program and
// numbrio-report take the languages of messages: LANGUAGE, parted by
// colons. The catalogue of the first that has one comes from the page
// (index.html fetches it while the program downloads) and is laid where the
// catalogue reader looks; the program starts once it is there.
Module['preRun'] = [].concat(Module['preRun'] || [], () => {
  const tags = typeof navigator === 'object' ? navigator.languages || [navigator.language] : [];
  const languages = tags.filter((tag) => !!tag).map((tag) => tag.replace('-', '_'));
  if (languages.length > 0 && ENV['LANGUAGE'] === undefined)
    ENV['LANGUAGE'] = languages.join(':');
  const catalogue = Module['catalogue'];
  if (!catalogue)
    return;
  addRunDependency('numbrio-catalogue');
  catalogue
      .then((found) => {
        if (found) {
          const folder = `/locale/${found.language}/LC_MESSAGES`;
          FS.mkdirTree(folder);
          FS.writeFile(`${folder}/numbrio.mo`, new Uint8Array(found.bytes));
        }
      })
      .catch((error) => err(`numbrio: the catalogue could not be laid: ${error}`))
      .finally(() => removeRunDependency('numbrio-catalogue'));
});
