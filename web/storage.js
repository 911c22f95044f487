// The program's home folder lives in the browser's storage (IndexedDB). It
// is read back while the program's code still loads, so that its files are
// in place when the program starts and no time is lost waiting for them.
Module['preInit'] = [].concat(Module['preInit'] || [], function () {
  var home = '/home/web_user';
  FS.mkdirTree(home);
  FS.mount(IDBFS, {}, home);
  addRunDependency('numbrio-home');
  FS.syncfs(true, function (error) {
    if (error)
      err('numbrio: the stored files could not be read: ' + error);
    removeRunDependency('numbrio-home');
  });
});
